#pragma once

#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector3.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

class btBvhTriangleMeshShape;

namespace engine {

// A triangle mesh built in code for MeshCollider: vertices and triangles (three vertex indices each), never
// changed once made, shared by every collider that uses it.
// - Only its surface collides: a point inside a closed mesh is not "in" it, and two meshes never meet.
// - Main thread only (the collision tree is built on first use).
class CollisionMesh {
public:
    // InvalidArgument when the index count is not a multiple of 3, an index is outside the vertices, or a vertex
    // is not finite.
    static std::shared_ptr<const CollisionMesh> Create(std::vector<Vector3> vertices, std::vector<int> triangles);
    ~CollisionMesh();
    CollisionMesh(const CollisionMesh&) = delete;
    CollisionMesh& operator=(const CollisionMesh&) = delete;

    std::span<const Vector3> Vertices() const { return vertices_; }
    std::span<const int> Triangles() const { return triangles_; }
    std::size_t TriangleCount() const { return triangles_.size() / 3; }
    // Box around the vertices that triangles use, in the mesh's own space; empty at the origin for no triangles.
    const Bounds& LocalBounds() const { return bounds_; }

    // The collision tree of the physics world; null for a mesh without triangles. Valid while the mesh lives.
    btBvhTriangleMeshShape* BulletShape() const;

private:
    struct BulletData;

    CollisionMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    Bounds bounds_;
    mutable std::unique_ptr<BulletData> bullet_;  // built on first use
};

}  // namespace engine
