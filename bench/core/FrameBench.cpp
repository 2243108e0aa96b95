// Cost of one frame (Engine::Step) with many behaviours, and a check that a steady frame allocates nothing.
#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "bench/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

using bench::allocations;

namespace {

using namespace engine;

// A tiny bit of work per frame, reading the frame's time as game code does.
class Spinner : public Behaviour {
public:
    float angle = 0;

protected:
    void Update() override { angle += 90.0f * float(Time::DeltaTime()); }
};

// The same object without per-frame work: it must cost nothing in the update phase.
class Idle : public Behaviour {
public:
    float angle = 0;

protected:
    void Awake() override { angle = 1; }
};

template <class B>
void Frame(benchmark::State& state) {
    LogCapture log;
    Engine engine;
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) SceneObject::Create("Object " + std::to_string(i))->template AddComponent<B>();
    engine.Step(1.0 / 60.0);  // the Starts
    engine.Step(1.0 / 60.0);
    long long before = allocations.load();
    for (auto _ : state) engine.Step(1.0 / 60.0);
    state.counters["allocs/frame"] =
        benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_FrameWithUpdatingBehaviours(benchmark::State& state) { Frame<Spinner>(state); }
void BM_FrameWithIdleBehaviours(benchmark::State& state) { Frame<Idle>(state); }

BENCHMARK(BM_FrameWithUpdatingBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
