#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

#include <memory>

namespace engine {

// A collider made of the triangles of a CollisionMesh, in the transform's space (level geometry, ramps).
// Without a mesh, or with an empty one, it takes no part. Two mesh colliders never meet.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<const CollisionMesh>& SharedMesh() const { return mesh_; }
    // Taken up by the world at once.
    void SharedMesh(std::shared_ptr<const CollisionMesh> mesh);

    ColliderShape Shape() const override;

    BOOST_DESCRIBE_CLASS(MeshCollider, (Collider), (), (), ())

private:
    std::shared_ptr<const CollisionMesh> mesh_;  // run-time only: meshes are built in code
};
ENGINE_TYPE_NAME(MeshCollider, "Engine.MeshCollider")

}  // namespace engine
