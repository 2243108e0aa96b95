#include "engine/physics/PhysicsTypes.h"

#include "engine/core/BehaviourTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/ClassRegistry.h"

namespace engine {
namespace {

template <class T>
void AddComponentType(ClassRegistry& registry) {
    registry.Add<T>();
    RegisterBehaviour<T>();
}

}  // namespace

void RegisterPhysicsTypes(ClassRegistry& registry) {
    registry.Add<Collider>();
    AddComponentType<BoxCollider>(registry);
    AddComponentType<SphereCollider>(registry);
    AddComponentType<CapsuleCollider>(registry);
    AddComponentType<MeshCollider>(registry);
    AddComponentType<CharacterController>(registry);
}

}  // namespace engine
