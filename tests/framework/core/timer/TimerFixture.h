#pragma once

#include "tests/support/EngineFixture.h"
#include "framework/core/timer/Timer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <functional>
#include <string>
#include <vector>

namespace timer_testing {

// A behaviour that runs the test's functions from its per-frame callbacks.
class Probe : public engine::Behaviour {
public:
    std::function<void()> onFixedUpdate;
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;

protected:
    void FixedUpdate() override {
        if (onFixedUpdate) onFixedUpdate();
    }
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

// A headless engine with a journal of what ran, and helpers to read the game clock.
class TimerFixture : public engine::testing::EngineFixture {
protected:
    // Scaled game time of the current (or last) frame.
    static double Now() { return engine::Time::Now(); }
    static std::int64_t Frame() { return engine::Time::FrameCount(); }

    // Runs frames of step seconds until the game clock has reached time.
    void RunTo(double time, double step = 0.25) {
        while (Now() < time - 1e-9) StepFrames(1, step);
    }

    void Note(std::string line) { journal.push_back(std::move(line)); }
    // A function that notes text when called.
    std::function<void()> Noting(std::string text) {
        return [this, text] { Note(text); };
    }

    // A probe on an object of the loaded scene; its Start runs in the next frame, its updates from then on.
    engine::Ref<Probe> MakeProbe() {
        auto object = engine::SceneObject::Create("Probe");
        return object->AddComponent<Probe>();
    }

    std::vector<std::string> journal;
};

}  // namespace timer_testing
