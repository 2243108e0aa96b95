#pragma once

#include "tests/game/support/GameFixture.h"
#include "game/stage/stage/StageEntry.h"
#include "game/stage/trace/Autoplay.h"
#include "engine/base/Log.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/Resources.h"
#include "engine/res/SceneFiles.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Orvane::testing {

// What one autoplayed match came to.
struct MatchResult {
    bool started = false;  // the road reached the match's set-up
    bool ended = false;    // the stage raised its end before the cap
    double seconds = 0;
    std::string digest;
    std::string line;     // the executable's summary line
    std::string failure;  // the driver's, when the road was not finished
    std::vector<std::string> faults;
    std::string state;  // the trace's last summary, for failure messages
};

// One run of the whole game in this process, as the executable starts it for --autoplay: a fresh engine at the
// match's 30 frames a second with an in-memory preference store (a first run's saved data), the shipped assets,
// the game's types, the shared generator seeded before the start-up scene loads. Play runs the start-up scene to
// the home page and the match to its end, then a few seconds more to see that nothing of the match runs on.
// - One world at a time; the game's run-wide statics are reset when it is made and when it goes.
class MatchWorld {
public:
    static constexpr double kStep = 1.0 / 30;
    static constexpr double kAfterEnd = 3;  // game seconds recorded after the end

    explicit MatchWorld(const std::filesystem::path& dataDir)
        : clock_(std::make_shared<engine::FixedClock>(std::chrono::sys_days{std::chrono::year{2026} / 12 / 27} +
                                                      std::chrono::hours{12})),
          clockScope_(clock_) {
        ResetGameStatics();
        std::filesystem::create_directories(dataDir);
        engine_ = std::make_unique<engine::Engine>(
            engine::EngineOptions{.prefs = {.file = {}, .inMemory = true}, .clock = clock_, .frameStep = kStep});
        engine::Resources::Root(engine::Resources::DefaultRoot());
        RegisterGameTypes(engine::ClassRegistry::Global());
        // As the executable installs it: the settings the platform finds for itself.
        engine::Platform::Install({.settings = std::nullopt, .dataDir = dataDir});
        engine_->Scenes().Source(engine::SceneFileSource());
    }
    ~MatchWorld() {
        engine_.reset();
        PlayStage::StageEntry::Teardown();
        ResetGameStatics();
    }
    MatchWorld(const MatchWorld&) = delete;
    MatchWorld& operator=(const MatchWorld&) = delete;

    engine::Engine& Engine() { return *engine_; }

    MatchResult Play(Lineup side, std::uint32_t seed, double capSeconds = 900) {
        MatchResult result;
        engine::Random::Seed(seed);
        if (!engine_->Scenes().LoadScene("Launch")) {
            result.failure = "the start-up scene did not load";
            return result;
        }
        PlayStage::Autoplay driver({.side = side, .seed = seed, .capSeconds = capSeconds});
        do Frame();
        while (!driver.AfterFrame() && !engine_->IsShutDown());
        PlayStage::MatchTrace& trace = driver.Trace();
        if (trace.Ended())
            for (double t = 0; t < kAfterEnd - 1e-9; t += kStep) {
                Frame();
                trace.Step();
            }
        result.started = trace.Attached();
        result.ended = trace.Ended();
        result.seconds = trace.Seconds();
        result.digest = trace.DigestHex();
        result.line = driver.Line();
        result.failure = driver.Failure();
        result.faults = trace.Faults();
        result.state = trace.Describe();
        return result;
    }

private:
    void Frame() {
        clock_->Advance(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(kStep)));
        engine_->Step(kStep);
    }

    engine::LogCapture log_;  // first made, last gone: the engine's teardown logs into it too
    std::shared_ptr<engine::FixedClock> clock_;
    engine::ClockScope clockScope_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace Orvane::testing
