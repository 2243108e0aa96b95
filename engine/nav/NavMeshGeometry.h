#pragma once

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

// The triangles a navigation mesh is built from, in world space: floors, ramps, walls and the tops and sides of
// obstacles alike (Recast works out which surfaces an agent can stand on, by slope, headroom and reach).
// Triangles count from both sides, whatever their winding.
class NavMeshGeometry {
public:
    // Adds a mesh given in its own space: vertices, and triangles as triples of vertex indexes; toWorld places it.
    // InvalidArgument for an index count that is not a multiple of 3 or an index outside the vertices.
    void AddMesh(std::span<const Vector3> vertices, std::span<const int> triangles,
                 const Matrix4x4& toWorld = Matrix4x4::identity);
    // Adds the 12 triangles of a box of size around center, in the space toWorld places.
    void AddBox(Vector3 center, Vector3 size, const Matrix4x4& toWorld = Matrix4x4::identity);

    // World-space data, for the builder; valid until the next Add.
    const std::vector<float>& Vertices() const { return vertices_; }  // x, y, z per vertex
    const std::vector<int>& Triangles() const { return triangles_; }
    std::size_t TriangleCount() const { return triangles_.size() / 3; }
    bool Empty() const { return triangles_.empty(); }

private:
    std::vector<float> vertices_;
    std::vector<int> triangles_;
};

}  // namespace engine
