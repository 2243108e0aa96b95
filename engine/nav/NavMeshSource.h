#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"
#include "engine/nav/NavMeshGeometry.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <vector>

namespace engine {

enum class NavMeshSourceShape : std::uint8_t { Box, Mesh };
BOOST_DESCRIBE_ENUM(NavMeshSourceShape, Box, Mesh)

// Marks an object's shape as input of the navigation mesh its scene builds (see NavMeshSurface): a box (center,
// size) or a mesh (vertices, triangles), in the object's space. Floors, walls and fixed obstacles carry one.
class NavMeshSource : public Component {
public:
    NavMeshSourceShape shape = NavMeshSourceShape::Box;
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};
    std::vector<Vector3> vertices;  // Mesh: in the object's space
    std::vector<int> triangles;     // Mesh: triples of vertex indexes

    // Adds the shape, placed where the object is. A mesh with bad indexes is left out with an error.
    void Collect(NavMeshGeometry& geometry) const;

    BOOST_DESCRIBE_CLASS(NavMeshSource, (Component), (shape, center, size, vertices, triangles), (), ())
};

}  // namespace engine
