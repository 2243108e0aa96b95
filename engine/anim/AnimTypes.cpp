#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/BehaviourTypes.h"
#include "engine/reflect/ClassRegistry.h"

namespace engine {

void RegisterAnimTypes(ClassRegistry& registry) {
    registry.Add<StateBehaviour>("Engine.StateBehaviour");
    registry.Add<Animator>("Engine.Animator");
    RegisterBehaviour<Animator>();
}

}  // namespace engine
