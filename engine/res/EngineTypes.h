#pragma once

#include <string_view>

namespace engine {

class ClassRegistry;

// The name templates give the plain transform, the default of every object.
inline constexpr std::string_view kTransformTypeName = "Engine.Transform";

// Registers the engine's own component types under the names templates use: Transform as "Engine.Transform".
// Safe to call again (the registry keeps the first entry).
void RegisterEngineTypes(ClassRegistry& registry);
// The same for ClassRegistry::Global(), once per process: the template loader and Instantiate call it, so that
// they never meet a registry without the engine's types.
void EnsureEngineTypes();

}  // namespace engine
