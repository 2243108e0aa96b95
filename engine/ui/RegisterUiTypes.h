#pragma once

namespace engine {

class ClassRegistry;

// Registers the UI's component types under "Engine.<Type>" with their described fields, so that templates create
// them by name (a UI object's transform is "Engine.RectTransform"), and notes the per-frame phases of its
// behaviours. The engine's own types come along (see RegisterEngineTypes). Registering twice changes nothing.
void RegisterUiTypes(ClassRegistry& registry);

}  // namespace engine
