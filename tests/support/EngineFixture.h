#pragma once

#include "engine/base/Log.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>

namespace engine::testing {

// A headless engine for one test, for the tests of every layer: in-memory preference store, a FixedClock installed
// as the process clock and driving the engine's real time, the shared Random seeded with kSeed, and a LogCapture
// (stderr silenced) that sees everything the engine logs, its teardown included; the device input starts and ends
// with no key or button held.
// - Each test gets a fresh engine; the clock, the seed and the log sinks are put back afterwards, so no state
//   passes from one test to the next.
// - StepFrames and AdvanceSeconds move the fixed clock with the frames, so real and game time agree.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr std::uint32_t kSeed = 20240611;

    EngineFixture() : clock(std::make_shared<FixedClock>()), clockScope_(clock) {
        Random::Seed(kSeed);
        Input::Reset();
        engine_ = std::make_unique<Engine>(EngineOptions{.prefs = {.file = {}, .inMemory = true}, .clock = clock});
    }
    ~EngineFixture() override {
        engine_.reset();
        Input::Reset();
    }

    Engine& GetEngine() { return *engine_; }

    // Runs n frames of seconds each (the engine's frame step when 0).
    void StepFrames(int n, double seconds = 0) {
        if (seconds <= 0) seconds = engine_->FrameStep();
        for (int i = 0; i < n; ++i) {
            clock->Advance(
                std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds)));
            engine_->Step(seconds);
        }
    }
    // Runs frames of the frame step until at least seconds have passed, as Engine::Advance does.
    void AdvanceSeconds(double seconds) {
        auto frames = static_cast<int>(std::ceil(seconds / engine_->FrameStep() - 1e-9));
        StepFrames(frames);
    }

    // NOTE: declared first, so that it is removed last and sees the engine's teardown.
    LogCapture log;
    std::shared_ptr<FixedClock> clock;

private:
    ClockScope clockScope_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine::testing
