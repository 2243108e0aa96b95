#pragma once

namespace engine {

class ClassRegistry;

// Registers the animation types for templates and controllers: "Engine.Animator", "Engine.Animation" and the base of state behaviours,
// "Engine.StateBehaviour".
void RegisterAnimTypes(ClassRegistry& registry);

}  // namespace engine
