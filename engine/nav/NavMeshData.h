#pragma once

#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector3.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshPath.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// How a navigation mesh is built: the agent it is for and the resolution of the voxels it is made from.
struct NavMeshBuildSettings {
    float agentRadius = 0.3f;    // metres kept from walls and obstacles
    float agentHeight = 1.8f;    // headroom an agent needs
    float agentMaxClimb = 0.4f;  // highest step it walks up
    float agentMaxSlope = 45;    // steepest walkable slope, degrees
    float cellSize = 0.1f;       // voxel width in metres; about a third of the radius follows walls well
    float cellHeight = 0.05f;    // voxel height in metres; finer than the climb so steps are measured well
    int tileSize = 64;           // cells per tile side; obstacles rebuild the tiles they touch
    int maxObstacles = 128;      // obstacles that may be on at once
    float pathEndReach = 1.0f;   // how far (horizontally) a path's ends may be from the mesh, metres
};
BOOST_DESCRIBE_STRUCT(NavMeshBuildSettings, (),
                      (agentRadius, agentHeight, agentMaxClimb, agentMaxSlope, cellSize, cellHeight, tileSize,
                       maxObstacles, pathEndReach))

// A built navigation mesh (Recast, with Detour's tile cache so that obstacles can be put on and off) and the
// queries on it: the nearest point within a distance, and paths with their corners.
// - Obstacles are boxes carved out of the mesh at once (grown by the agent's radius, as walls are), turned about
//   the vertical only; while one is on, no path crosses it. NOTE: tile-cache obstacles rather than polygon flags, because doors are placed (and the leaves that
//   carry them turn) after the mesh is built: the cache needs no door known in advance and carves exactly the box
//   it is given, at the price of rebuilding the few tiles an obstacle touches when it goes on or off.
// - Main thread only; queries reuse internal buffers.
class NavMeshData {
public:
    using ObstacleId = std::uint32_t;  // 0 is none

    // The mesh of geometry; none (with an error in the log) when the geometry has no surface an agent can walk.
    // InvalidArgument for settings out of range (sizes not positive, a tile size outside 8..256).
    static std::shared_ptr<NavMeshData> Build(const NavMeshGeometry& geometry,
                                              const NavMeshBuildSettings& settings = {});
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // --- queries ---
    // The point of the mesh (in the areas of areaMask) nearest to source, when one lies within maxDistance.
    bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask = kNavAllAreas) const;
    // A path from source to target over the areas of areaMask: true for a complete or a partial path (see
    // NavMeshPathStatus), false when an end is further than pathEndReach from the mesh.
    bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) const;

    // --- obstacles ---
    // Carves a box (halfExtents about center, turned yawDegrees about the vertical) out of the mesh now; 0, with a
    // warning, when maxObstacles are on already.
    ObstacleId AddBoxObstacle(Vector3 center, Vector3 halfExtents, float yawDegrees);
    // Puts the mesh back where the obstacle was; an unknown or removed id is ignored.
    void RemoveObstacle(ObstacleId id);
    int ObstacleCount() const;

    // --- baking ---
    // The mesh as built, as bytes: its settings, bounds and the cache's tiles (obstacles left out). FromBytes reads
    // them back at the cost of the last step of a build only (the tiles' polygons), so a level whose mesh is built
    // ahead of time loads without voxelising its geometry. The same geometry and settings give the same bytes.
    std::vector<std::uint8_t> ToBytes() const;
    // None (error logged) for bytes that are not a whole mesh of this format.
    static std::shared_ptr<NavMeshData> FromBytes(std::span<const std::uint8_t> bytes);

    // --- facts ---
    const NavMeshBuildSettings& Settings() const;
    Bounds WorldBounds() const;
    int PolygonCount() const;

private:
    struct Impl;
    explicit NavMeshData(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
