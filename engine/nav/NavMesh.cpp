#include "engine/nav/NavMesh.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshObstacle.h"

#include <algorithm>

namespace engine {
// The navigation state of one engine: its current mesh and the obstacles that are on. The engine's end-of-frame
// hook owns it, so it goes with the engine.
struct NavMesh::World {
    Engine* engine = nullptr;  // identity only
    std::shared_ptr<NavMeshData> data;
    std::vector<Ref<NavMeshObstacle>> obstacles;  // on, in the order they were switched on
};

std::weak_ptr<NavMesh::World>& NavMesh::Slot() {
    static std::weak_ptr<World> slot;
    return slot;
}

NavMesh::World* NavMesh::FindWorld() {
    if (!Engine::Exists()) return nullptr;
    auto world = Slot().lock();
    return world && world->engine == &Engine::Current() ? world.get() : nullptr;
}

NavMesh::World& NavMesh::TheWorld() {
    if (World* world = FindWorld()) return *world;
    Engine& engine = Engine::Current();
    auto world = std::make_shared<World>();
    world->engine = &engine;
    engine.AddHook(HookPoint::EndOfFrame, [world] { FollowObstacles(*world); });
    Slot() = world;
    return *world;
}

void NavMesh::FollowObstacles(World& world) {
    if (!world.data) return;
    for (const Ref<NavMeshObstacle>& o : world.obstacles)
        if (NavMeshObstacle* obstacle = o.Get()) obstacle->Follow(world.data);
}

std::shared_ptr<NavMeshData> NavMesh::Current() {
    World* world = FindWorld();
    return world ? world->data : nullptr;
}

void NavMesh::Use(std::shared_ptr<NavMeshData> data) {
    World& world = TheWorld();
    for (const Ref<NavMeshObstacle>& o : world.obstacles)
        if (NavMeshObstacle* obstacle = o.Get()) obstacle->Uncarve();
    world.data = std::move(data);
    for (const Ref<NavMeshObstacle>& o : world.obstacles)
        if (NavMeshObstacle* obstacle = o.Get()) obstacle->Carve(world.data);
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    std::shared_ptr<NavMeshData> data = Current();
    if (!data) {
        hit = NavMeshHit{};
        return false;
    }
    return data->SamplePosition(source, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
    std::shared_ptr<NavMeshData> data = Current();
    if (!data) {
        path.ClearCorners();
        return false;
    }
    return data->CalculatePath(source, target, areaMask, path);
}

void NavMesh::Enlist(NavMeshObstacle& obstacle) {
    World& world = TheWorld();
    std::erase_if(world.obstacles, [](const Ref<NavMeshObstacle>& o) { return !o; });
    world.obstacles.push_back(Ref<NavMeshObstacle>(obstacle));
    obstacle.Carve(world.data);
}

void NavMesh::Dismiss(NavMeshObstacle& obstacle) {
    obstacle.Uncarve();
    // NOTE: no world is made for this: an obstacle switched off during the engine's teardown finds none or its own.
    if (World* world = FindWorld())
        std::erase_if(world->obstacles, [&](const Ref<NavMeshObstacle>& o) { return !o || o.Get() == &obstacle; });
}

}  // namespace engine
