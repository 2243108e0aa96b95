#pragma once

namespace engine {

class ClassRegistry;

// Registers the navigation components for templates: "Engine.NavMeshSurface", "Engine.NavMeshSource",
// "Engine.NavMeshObstacle", "Engine.NavMeshAgent".
void RegisterNavTypes(ClassRegistry& registry);

}  // namespace engine
