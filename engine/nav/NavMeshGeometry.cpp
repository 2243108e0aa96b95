/*
 * Gathers triangles from meshes and boxes into one pair of flat arrays in world space. AddBox only
 * makes corners and indexes; AddMesh checks, places and renumbers them for both.
 */
#include "engine/nav/NavMeshGeometry.h"

#include "engine/base/Failure.h"

#include <fmt/format.h>

namespace engine {

void NavMeshGeometry::AddMesh(std::span<const Vector3> vertices, std::span<const int> triangles,
                              const Matrix4x4& toWorld) {
    if (triangles.size() % 3 != 0)
        throw InvalidArgument(fmt::format("nav: [{}] triangle indexes are not whole triangles", triangles.size()));
    // Every index is checked before anything is appended, so a throw leaves the geometry as it
    // was.
    for (int index : triangles)
        if (index < 0 || std::size_t(index) >= vertices.size())
            throw InvalidArgument(
                fmt::format("nav: triangle index [{}] is outside the [{}] vertices", index, vertices.size()));
    // Taken before the new vertices go in: after one box the array holds 24 floats, so base is 8
    // and the next mesh's index 2 is stored as 10.
    const int base = int(vertices_.size() / 3);
    vertices_.reserve(vertices_.size() + vertices.size() * 3);
    for (Vector3 v : vertices) {
        Vector3 w = toWorld.MultiplyPoint3x4(v);
        vertices_.insert(vertices_.end(), {w.x, w.y, w.z});
    }
    triangles_.reserve(triangles_.size() + triangles.size());
    for (int index : triangles) triangles_.push_back(base + index);
}

void NavMeshGeometry::AddBox(Vector3 center, Vector3 size, const Matrix4x4& toWorld) {
    const Vector3 h = size / 2.0f;
    const Vector3 corners[8] = {
        center + Vector3(-h.x, -h.y, -h.z), center + Vector3(h.x, -h.y, -h.z), center + Vector3(h.x, -h.y, h.z),
        center + Vector3(-h.x, -h.y, h.z),  center + Vector3(-h.x, h.y, -h.z), center + Vector3(h.x, h.y, -h.z),
        center + Vector3(h.x, h.y, h.z),    center + Vector3(-h.x, h.y, h.z),
    };
    // Corner i + 4 lies straight above corner i in the box's own space.
    static constexpr int kFaces[36] = {
        0, 1, 2, 0, 2, 3,  // bottom
        4, 6, 5, 4, 7, 6,  // top
        0, 4, 5, 0, 5, 1,  // front (-z)
        3, 2, 6, 3, 6, 7,  // back (+z)
        0, 3, 7, 0, 7, 4,  // left (-x)
        1, 5, 6, 1, 6, 2,  // right (+x)
    };
    AddMesh(corners, kFaces, toWorld);
}

}  // namespace engine
