#pragma once

#include "engine/core/BehaviourTypes.h"
#include "engine/reflect/ClassRegistry.h"

namespace engine {

// Registers behaviour type T under its type name, with the per-frame phases it overrides, so that templates and
// scenes can name it.
template <class T>
void AddBehaviour(ClassRegistry& registry) {
    registry.Add<T>();
    RegisterBehaviour<T>();
}

}  // namespace engine
