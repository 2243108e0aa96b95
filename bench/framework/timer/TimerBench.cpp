// Cost of one frame of the timer service with 10,000 live timers, by the kind of work they ask for.
#include "framework/core/timer/Timer.h"

#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kTimers = 10'000;
constexpr double kFrame = 1.0 / 60;

// A headless engine with its frames counted by the benchmark.
struct Bench {
    Bench() : engine(std::make_unique<engine::Engine>()) {}
    void Frame() { engine->Step(kFrame); }
    std::unique_ptr<engine::Engine> engine;
};

// The frame loop alone, with the service made but idle: the floor of the figures below.
void BM_FrameWithoutTimers(benchmark::State& state) {
    Bench bench;
    Timer::ClearTimer(Timer::SetTimeOut([] {}, 0));
    for (auto _ : state) bench.Frame();
}
BENCHMARK(BM_FrameWithoutTimers);

// Time-outs that wait: what most live timers do (cooldowns, AI pauses, toasts).
void BM_FrameWith10kWaitingTimeOuts(benchmark::State& state) {
    Bench bench;
    for (int i = 0; i < kTimers; ++i) Timer::SetTimeOut([] {}, 1e6f);
    for (auto _ : state) bench.Frame();
    state.counters["timers"] = kTimers;
}
BENCHMARK(BM_FrameWith10kWaitingTimeOuts);

// Intervals of 0 s: every one is called and re-armed in every frame.
void BM_FrameWith10kIntervalsDue(benchmark::State& state) {
    Bench bench;
    int calls = 0;
    for (int i = 0; i < kTimers; ++i) Timer::SetInterval([&calls] { ++calls; }, 0);
    for (auto _ : state) bench.Frame();
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * kTimers);
}
BENCHMARK(BM_FrameWith10kIntervalsDue);

// Per-frame callbacks with the frame's delta, called at the end of every frame.
void BM_FrameWith10kPerFrameCallbacks(benchmark::State& state) {
    Bench bench;
    float total = 0;
    for (int i = 0; i < kTimers; ++i) Timer::SetUpdate([&total](float delta) { total += delta; });
    for (auto _ : state) bench.Frame();
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kTimers);
}
BENCHMARK(BM_FrameWith10kPerFrameCallbacks);

// A game-like mix: most timers wait, some loop, some run per frame, and every frame 100 time-outs end and 100
// new ones are set (the steady churn of cooldowns).
void BM_FrameWith10kMixedTimers(benchmark::State& state) {
    Bench bench;
    int calls = 0;
    for (int i = 0; i < 7'000; ++i) Timer::SetTimeOut([] {}, 1e6f);
    for (int i = 0; i < 1'000; ++i) Timer::SetInterval([&calls] { ++calls; }, 0.25f);
    for (int i = 0; i < 1'000; ++i) Timer::SetUpdate([&calls] { ++calls; });
    // 1,000 short time-outs, each of which sets its successor: 100 end in each frame.
    struct Churn {
        static void Arm(int& calls, int slot) {
            Timer::SetTimeOut([&calls, slot] { ++calls, Arm(calls, slot); }, static_cast<float>(10 * kFrame));
        }
    };
    for (int i = 0; i < 1'000; ++i) Churn::Arm(calls, i);
    for (int i = 0; i < 20; ++i) bench.Frame();  // let the churn settle into its rhythm
    for (auto _ : state) bench.Frame();
    benchmark::DoNotOptimize(calls);
    state.counters["timers"] = kTimers;
}
BENCHMARK(BM_FrameWith10kMixedTimers);

}  // namespace
