/*
 * Enters the four navigation components in the class registry under their "Engine." names, and the
 * surface and the obstacle as behaviours too.
 */
#include "engine/nav/NavTypes.h"

#include "engine/core/BehaviourTypes.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/reflect/ClassRegistry.h"

namespace engine {

void RegisterNavTypes(ClassRegistry& registry) {
    registry.Add<NavMeshSurface>("Engine.NavMeshSurface");
    registry.Add<NavMeshSource>("Engine.NavMeshSource");
    registry.Add<NavMeshObstacle>("Engine.NavMeshObstacle");
    registry.Add<NavMeshAgent>("Engine.NavMeshAgent");
    // NavMeshSource derives from Component directly, not from Behaviour, so it is not among these.
    RegisterBehaviour<NavMeshSurface>();
    RegisterBehaviour<NavMeshObstacle>();
}

}  // namespace engine
