/*
 * Enters the physics component types in a class registry, Collider through the registry's own Add
 * and the five types that follow through AddBehaviour. A type left out here is not registered by
 * this function.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/AddBehaviour.h"
#include "engine/reflect/ClassRegistry.h"

namespace engine {
void RegisterPhysicsTypes(ClassRegistry& registry) {
    registry.Add<Collider>();
    AddBehaviour<BoxCollider>(registry);
    AddBehaviour<SphereCollider>(registry);
    AddBehaviour<CapsuleCollider>(registry);
    AddBehaviour<MeshCollider>(registry);
    AddBehaviour<CharacterController>(registry);
}

}  // namespace engine
