/*
 * Checks triangle data once, keeps it unchanged, and builds the Bullet collision tree from it when
 * BulletShape is first called. Create is the one way to make a mesh and throws on bad input, so
 * the constructor and BulletShape index the vertices without checks of their own. Because the data
 * stays fixed, the tree is built a single time and the same pointer is handed out until the mesh
 * is destroyed.
 */
#include "engine/physics/CollisionMesh.h"

#include "engine/base/Failure.h"

#include <btBulletCollisionCommon.h>
#include <fmt/format.h>

#include <cmath>

namespace engine {

struct CollisionMesh::BulletData {
    // NOTE: Bullet keeps pointers into these arrays, so they live here, beside the shape that reads them.
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    // Members are destroyed in reverse order: the shape goes before the array it reads, and the
    // array before the vectors.
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

std::shared_ptr<const CollisionMesh> CollisionMesh::Create(std::vector<Vector3> vertices, std::vector<int> triangles) {
    if (triangles.size() % 3 != 0)
        throw InvalidArgument(
            fmt::format("physics: mesh has [{}] triangle indices, not a multiple of 3", triangles.size()));
    for (std::size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || std::size_t(triangles[i]) >= vertices.size())
            throw InvalidArgument(fmt::format("physics: mesh triangle index [{}] = [{}] is outside its [{}] vertices",
                                              i, triangles[i], vertices.size()));
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            throw InvalidArgument(fmt::format("physics: mesh vertex [{}] = [{}] is not finite", i, v));
    }
    return std::shared_ptr<const CollisionMesh>(new CollisionMesh(std::move(vertices), std::move(triangles)));
}

CollisionMesh::CollisionMesh(std::vector<Vector3> vertices, std::vector<int> triangles)
    : vertices_(std::move(vertices)), triangles_(std::move(triangles)) {
    if (triangles_.empty()) return;
    // Starts from a vertex in use: vertices_[0] might belong to no triangle and would widen the
    // box.
    Vector3 lo = vertices_[std::size_t(triangles_[0])], hi = lo;
    for (int index : triangles_) {
        lo = Vector3::Min(lo, vertices_[std::size_t(index)]);
        hi = Vector3::Max(hi, vertices_[std::size_t(index)]);
    }
    bounds_.SetMinMax(lo, hi);
}

// Defined here because unique_ptr needs the complete BulletData to delete it.
CollisionMesh::~CollisionMesh() = default;

btBvhTriangleMeshShape* CollisionMesh::BulletShape() const {
    if (triangles_.empty()) return nullptr;
    if (bullet_) return bullet_->shape.get();
    auto data = std::make_unique<BulletData>();
    data->vertices.reserve(vertices_.size() * 3);
    for (const Vector3& v : vertices_) data->vertices.insert(data->vertices.end(), {v.x, v.y, v.z});
    data->indices = triangles_;
    data->array = std::make_unique<btTriangleIndexVertexArray>(int(TriangleCount()), data->indices.data(),
                                                               int(3 * sizeof(int)), int(vertices_.size()),
                                                               data->vertices.data(), int(3 * sizeof(btScalar)));
    data->shape = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true);
    // Stored once complete, so a throw during the build leaves bullet_ null and the next call
    // starts again.
    bullet_ = std::move(data);
    return bullet_->shape.get();
}

}  // namespace engine
