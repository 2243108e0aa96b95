#pragma once

namespace engine {

class ClassRegistry;

// Registers the collider and character-controller types by name ("Engine.BoxCollider", ...), with their field
// lists and their per-frame phases (none), for templates and cloning.
void RegisterPhysicsTypes(ClassRegistry& registry);

}  // namespace engine
