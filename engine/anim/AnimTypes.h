#pragma once

namespace engine {

class ClassRegistry;

// Registers the animation types for templates and controllers: "engine.Animator" and the base of state behaviours,
// "engine.StateBehaviour".
void RegisterAnimTypes(ClassRegistry& registry);

}  // namespace engine
