#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshPath.h"

#include <memory>
#include <vector>

namespace engine {

class NavMeshObstacle;

// The navigation mesh of the current engine and the queries the game makes on it.
// - A NavMeshSurface in a scene builds the mesh when the scene loads and makes it current; code may build one
//   (NavMeshData::Build) and Use it. Obstacles that are on are carved into whichever mesh is current.
// - With no current mesh (or no engine) every query finds nothing.
class NavMesh {
public:
    // The current mesh; none when there is none.
    static std::shared_ptr<NavMeshData> Current();
    // Makes data the current mesh (none: no mesh); the obstacles that are on leave the old mesh and are carved into
    // the new one. Usage when there is no engine.
    static void Use(std::shared_ptr<NavMeshData> data);

    // The point of the current mesh nearest to source within maxDistance (see NavMeshData::SamplePosition).
    static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask);
    // A path on the current mesh (see NavMeshData::CalculatePath).
    static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);

private:
    friend class NavMeshObstacle;
    struct World;

    // An obstacle switched on or off.
    static void Enlist(NavMeshObstacle& obstacle);
    static void Dismiss(NavMeshObstacle& obstacle);
    // The current engine's navigation state: made on first use (Usage without an engine), or none.
    static World& TheWorld();
    static World* FindWorld();
    static std::weak_ptr<World>& Slot();
    // End of frame: moved obstacles are carved where they now are.
    static void FollowObstacles(World& world);
};

}  // namespace engine
