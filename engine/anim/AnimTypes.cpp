/*
 * Adds the animation types to a class registry under their engine names; Animator and Animation
 * are also registered as behaviours, while StateBehaviour goes into the registry alone.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/BehaviourTypes.h"
#include "engine/reflect/ClassRegistry.h"

namespace engine {

void RegisterAnimTypes(ClassRegistry& registry) {
    registry.Add<StateBehaviour>("Engine.StateBehaviour");
    registry.Add<Animator>("Engine.Animator");
    RegisterBehaviour<Animator>();
    registry.Add<Animation>("Engine.Animation");
    RegisterBehaviour<Animation>();
}

}  // namespace engine
