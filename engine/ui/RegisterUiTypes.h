#pragma once

namespace engine {

class ClassRegistry;

// Registers the UI's component types under "engine.<Type>" with their described fields, so that templates create
// them by name, and notes the per-frame phases of its behaviours. Registering twice changes nothing.
void RegisterUiTypes(ClassRegistry& registry);

}  // namespace engine
