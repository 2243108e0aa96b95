// Costs of the navigation mesh on a level of the stage's size: a path query across it, sampling, a door switched on
// and off, and building the mesh.
#include "engine/base/Log.h"
#include "engine/nav/NavMeshData.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace engine;

// A 60 x 60 m level: five walls across it, each with one 2 m opening at alternate ends, so a path from one side
// to the other winds through all six lanes; and a pillar every 5 m in each lane.
NavMeshGeometry Level() {
    NavMeshGeometry g;
    g.AddBox({30, -0.1f, 30}, {60, 0.2f, 60});
    for (int i = 1; i <= 5; ++i) {
        const float x = 10.0f * float(i);
        const bool openAtTop = i % 2 == 1;
        const float gapZ = openAtTop ? 57.0f : 3.0f;  // the opening spans gapZ - 1 .. gapZ + 1
        const float lowLength = gapZ - 1.0f;
        const float highLength = 60.0f - (gapZ + 1.0f);
        g.AddBox({x, 1.5f, lowLength / 2.0f}, {0.4f, 3, lowLength});
        g.AddBox({x, 1.5f, 60.0f - highLength / 2.0f}, {0.4f, 3, highLength});
    }
    for (int lane = 0; lane < 6; ++lane)
        for (int k = 1; k < 12; ++k) g.AddBox({10.0f * float(lane) + 5.0f, 1.0f, 5.0f * float(k)}, {1, 2, 1});
    return g;
}

std::shared_ptr<NavMeshData> BuiltLevel() {
    static std::shared_ptr<NavMeshData> mesh = NavMeshData::Build(Level());
    if (!mesh) std::abort();
    return mesh;
}

void BM_PathAcrossTheLevel(benchmark::State& state) {
    auto mesh = BuiltLevel();
    NavMeshPath path;
    for (auto _ : state) {
        mesh->CalculatePath({2, 0, 2}, {58, 0, 58}, kNavAllAreas, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    if (path.status != NavMeshPathStatus::PathComplete) state.SkipWithError("no complete path across the level");
    state.counters["corners"] = double(path.corners.size());
}
BENCHMARK(BM_PathAcrossTheLevel);

void BM_ShortPathInOneLane(benchmark::State& state) {
    auto mesh = BuiltLevel();
    NavMeshPath path;
    for (auto _ : state) {
        mesh->CalculatePath({22, 0, 8}, {28, 0, 30}, kNavAllAreas, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
}
BENCHMARK(BM_ShortPathInOneLane);

void BM_SamplePosition(benchmark::State& state) {
    auto mesh = BuiltLevel();
    NavMeshHit hit;
    for (auto _ : state) {
        mesh->SamplePosition({31.3f, 0.5f, 17.2f}, hit, 1.0f);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_SamplePosition);

// A door put on and taken off again: the tiles it touches are rebuilt twice.
void BM_DoorOnAndOff(benchmark::State& state) {
    auto mesh = BuiltLevel();
    for (auto _ : state) {
        auto id = mesh->AddBoxObstacle({10, 1, 57}, {0.1f, 1, 1.2f}, 0);
        mesh->RemoveObstacle(id);
    }
}
BENCHMARK(BM_DoorOnAndOff);

void BM_BuildTheLevel(benchmark::State& state) {
    const NavMeshGeometry level = Level();
    for (auto _ : state) benchmark::DoNotOptimize(NavMeshData::Build(level));
}
BENCHMARK(BM_BuildTheLevel)->Unit(benchmark::kMillisecond);

}  // namespace
