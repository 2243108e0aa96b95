#pragma once

#include "engine/core/math/Vector3.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// Areas of the navigation mesh as a bit mask (bit n: area n). Every polygon the builder makes is area 0,
// "Walkable"; masks select what queries may use.
inline constexpr int kNavAllAreas = -1;
inline constexpr int kNavWalkableArea = 0;

enum class NavMeshPathStatus : std::uint8_t {
    PathComplete,  // the corners reach the target
    PathPartial,   // the target can not be reached (a closed door, another island): the corners end as near it as
                   // the mesh goes
    PathInvalid,   // no path: an end is off the mesh, or there is no mesh
};
BOOST_DESCRIBE_ENUM(NavMeshPathStatus, PathComplete, PathPartial, PathInvalid)

// The result of a path query; reuse one object for many queries (its corners keep their capacity).
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    // The turning points from the start (first, on the mesh) to the end (last), in world space.
    std::vector<Vector3> corners;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

// The result of sampling the mesh for a point.
struct NavMeshHit {
    Vector3 position;    // the point of the mesh found
    float distance = 0;  // from the sampled point to position
    int mask = 0;        // area bit of the polygon found
    bool hit = false;
};

}  // namespace engine
