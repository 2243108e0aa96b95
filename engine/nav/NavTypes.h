#pragma once

namespace engine {

class ClassRegistry;

// Registers the navigation components for templates: "engine.NavMeshSurface", "engine.NavMeshSource",
// "engine.NavMeshObstacle", "engine.NavMeshAgent".
void RegisterNavTypes(ClassRegistry& registry);

}  // namespace engine
