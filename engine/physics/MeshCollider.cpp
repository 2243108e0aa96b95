#include "engine/physics/MeshCollider.h"

namespace engine {

ColliderShape MeshCollider::Shape() const { return {.kind = ColliderShape::Kind::Mesh, .mesh = mesh_}; }

}  // namespace engine
