/*
 * Plans a path from the agent's transform position by forwarding to NavMesh with every area
 * allowed.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"

namespace engine {

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) const {
    return NavMesh::CalculatePath(GetTransform().Position(), target, kNavAllAreas, path);
}

}  // namespace engine
