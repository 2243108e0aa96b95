// Cost of one frame of exactly one fixed step with five character controllers walking among 200 static boxes (their
// moves in the update, the physics step, the notifications), of their moves alone, and of syncing the colliders;
// allocations per frame are counted.
#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "bench/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

using bench::allocations;

namespace {

using namespace engine;

// Walks its controller round a wide circle at 4 m/s, falling onto the ground as a role does.
class Walker : public Behaviour {
public:
    Ref<CharacterController> controller;
    float heading = 0;  // radians
    bool walk = true;

    void Step() {
        heading += 0.6f * float(Time::DeltaTime());
        const float d = 4.0f * float(Time::DeltaTime());
        controller->Move({std::cos(heading) * d, -0.02f, std::sin(heading) * d});
    }

protected:
    void Update() override {
        if (walk) Step();
    }
};

// A 60 x 60 m ground with 200 pillars on a grid, five controllers in the lanes between them, walking circles
// that stay on the ground.
struct Level {
    std::vector<Ref<Walker>> walkers;

    explicit Level(bool walkInUpdate) {
        auto ground = SceneObject::Create("ground")->AddComponent<BoxCollider>();
        ground->GetTransform().Position({30, -0.5f, 30});
        ground->size = {60, 1, 60};
        for (int i = 0; i < 200; ++i) {
            auto pillar = SceneObject::Create("pillar " + std::to_string(i))->AddComponent<BoxCollider>();
            pillar->GetTransform().Position({1.5f + 4.0f * float(i % 15), 1, 1.5f + 4.0f * float(i / 15)});
            pillar->size = {1, 2, 1};
        }
        for (int i = 0; i < 5; ++i) {
            auto role = SceneObject::Create("role " + std::to_string(i));
            role->GetTransform().Position({19.5f + 4.0f * float(i), 1.1f, 27.5f});
            auto walker = role->AddComponent<Walker>();
            walker->controller = role->AddComponent<CharacterController>();
            walker->heading = float(i);
            walker->walk = walkInUpdate;
            walkers.push_back(walker);
        }
    }
};

constexpr double kStep = 0.02;  // the engine's fixed step: every frame runs exactly one

void BM_FixedStepWithFiveWalkingControllers(benchmark::State& state) {
    LogCapture log;
    Engine engine;
    Level level(true);
    for (int i = 0; i < 50; ++i) engine.Step(kStep);  // settle on the ground, fill the buffers
    long long before = allocations.load();
    for (auto _ : state) engine.Step(kStep);
    state.counters["allocs/frame"] =
        benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
    state.counters["contacts"] = double(PhysicsWorld::Current().ContactPairCount());
}

void BM_FiveControllerMoves(benchmark::State& state) {
    LogCapture log;
    Engine engine;
    Level level(false);
    for (int i = 0; i < 50; ++i) {
        engine.Step(kStep);
        for (auto& walker : level.walkers) walker->Step();
    }
    long long before = allocations.load();
    for (auto _ : state)
        for (auto& walker : level.walkers) walker->Step();
    state.counters["allocs/frame"] =
        benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
}

// What the fixed step pays first: bringing the 206 colliders to their transforms and fields (none moved).
void BM_SyncTransforms(benchmark::State& state) {
    LogCapture log;
    Engine engine;
    Level level(false);
    engine.Step(kStep);
    for (auto _ : state) PhysicsWorld::Current().SyncTransforms();
}

// What every query and move pays first now: looking for colliders whose transforms changed (none did).
void BM_SyncMoved(benchmark::State& state) {
    LogCapture log;
    Engine engine;
    Level level(false);
    engine.Step(kStep);
    for (auto _ : state) PhysicsWorld::Current().SyncMoved();
}

BENCHMARK(BM_FixedStepWithFiveWalkingControllers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FiveControllerMoves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyncTransforms)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyncMoved)->Unit(benchmark::kMicrosecond);

}  // namespace
