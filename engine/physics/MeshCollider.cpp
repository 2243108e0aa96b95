/*
 * Describes a collider by its shared mesh and calls ShapeChanged when the mesh is replaced.
 */
#include "engine/physics/MeshCollider.h"

namespace engine {

void MeshCollider::SharedMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

ColliderShape MeshCollider::Shape() const { return {.kind = ColliderShape::Kind::Mesh, .mesh = mesh_}; }

}  // namespace engine
