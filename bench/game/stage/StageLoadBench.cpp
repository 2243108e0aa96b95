// Loading the play level from the home page as a player does: from the game manager's call into the stage to the
// end of the stage's set-up (the match built and the stage's Init run), against a goal of 50 ms. The game runs
// headless in this process on its real assets and an in-memory preference store; the frames of the loading page
// between the call and the set-up are part of the time.
// - FromHome: the whole road, one sample per trip (the game goes home again between samples, untimed).
// - SceneAlone: the level's scene built and woken (its navigation mesh built) with nothing else, for comparison.
// Each benchmark reports the median, the 99th percentile and the largest of its samples in milliseconds.
#include "game/screens/RegisterGameTypes.h"
#include "game/stage/stage/StageEntry.h"
#include "game/shell/startup/GameMgr.h"
#include "game/shell/startup/IStageEntry.h"
#include "framework/app/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/SceneFiles.h"
#include "bench/support/Percentiles.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kStep = 1.0 / 60;
constexpr double kGoalMs = 50;

// The stage's own entry, with the moment its set-up ended noted.
class TimedStageEntry final : public Orvane::IStageEntry {
public:
    void StartStage(const std::shared_ptr<Orvane::GameStartConfig>& config) override {
        inner_.StartStage(config);
        started = Clock::now();
    }
    void TeardownStage() override { inner_.TeardownStage(); }
    void ListenStageEnd(StageEndHandler handler) override { inner_.ListenStageEnd(std::move(handler)); }

    std::optional<Clock::time_point> started;

private:
    Orvane::PlayStage::StageEntry inner_;
};

// The game booted to its home page, headless.
class Game {
public:
    Game() {
        engine_ = std::make_unique<engine::Engine>(
            engine::EngineOptions{.prefs = {.file = {}, .inMemory = true}, .clock = nullptr, .frameStep = kStep});
        engine::Random::Seed(7);
        engine::Platform::Install({.settings = std::nullopt, .dataDir = DataDir()});
        Orvane::RegisterGameTypes(engine::ClassRegistry::Global());
        auto entry = std::make_unique<TimedStageEntry>();
        entry_ = entry.get();
        Orvane::GameMgr::InstallStage(std::move(entry));
        engine_->Scenes().Source(engine::SceneFileSource());
        engine_->Scenes().LoadScene("Launch");
        ok_ = WaitForHome();
    }
    ~Game() {
        engine_.reset();
        std::filesystem::remove_all(DataDir());
    }

    bool Ok() const { return ok_; }
    engine::Engine& GetEngine() { return *engine_; }
    void Frame() { engine_->Step(kStep); }

    // Milliseconds from the call into the stage to the end of its set-up; none when it never ended.
    std::optional<double> ToStage() {
        entry_->started.reset();
        const Clock::time_point start = Clock::now();
        FrameworkFacade<Orvane::GameMgr>::Instance()->GotoStage();
        for (int i = 0; i < 600 && !entry_->started; ++i) Frame();
        if (!entry_->started) return std::nullopt;
        return std::chrono::duration<double, std::milli>(*entry_->started - start).count();
    }
    bool BackHome() {
        FrameworkFacade<Orvane::GameMgr>::Instance()->GotoHome();
        return WaitForHome();
    }

private:
    bool WaitForHome() {
        for (int i = 0; i < 900; ++i) {
            Frame();
            if (engine_->Scenes().ActiveScene().Name() == "Home" && FrameworkFacade<Orvane::GameMgr>::HasInstance()) {
                engine::Ref<UIBase> page = FrameworkFacade<Orvane::GameMgr>::Instance()->ui()->curPage();
                if (page && page->uiName() == "HomePage") {
                    for (int j = 0; j < 90; ++j) Frame();  // the fade into the home scene ends
                    return true;
                }
            }
        }
        return false;
    }
    static std::filesystem::path DataDir() {
        return std::filesystem::temp_directory_path() / ("orvane-stage-load-bench-" + std::to_string(getpid()));
    }

    std::unique_ptr<engine::Engine> engine_;
    TimedStageEntry* entry_ = nullptr;
    bool ok_ = false;
};

void Report(benchmark::State& state, std::vector<double> samples) {
    state.counters["goal_ms"] = kGoalMs;
    bench::ReportMilliseconds(state, std::move(samples));
}

void BM_StageLoad_FromHome(benchmark::State& state) {
    engine::Log::WriteToStderr(false);
    Game game;
    if (!game.Ok()) {
        state.SkipWithError("the game did not reach its home page");
        return;
    }
    std::vector<double> samples;
    for (auto _ : state) {
        const std::optional<double> ms = game.ToStage();
        if (!ms) {
            state.SkipWithError("the stage's set-up never ran");
            return;
        }
        state.SetIterationTime(*ms / 1000);
        samples.push_back(*ms);
        state.PauseTiming();
        const bool home = game.BackHome();
        state.ResumeTiming();
        if (!home) {
            state.SkipWithError("the game did not come back to its home page");
            return;
        }
    }
    Report(state, samples);
}
BENCHMARK(BM_StageLoad_FromHome)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_StageLoad_SceneAlone(benchmark::State& state) {
    engine::Log::WriteToStderr(false);
    Game game;
    if (!game.Ok()) {
        state.SkipWithError("the game did not reach its home page");
        return;
    }
    std::vector<double> samples;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const bool loaded = game.GetEngine().Scenes().LoadScene("Stage_001");
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (!loaded) {
            state.SkipWithError("the level did not load");
            return;
        }
        state.SetIterationTime(ms / 1000);
        samples.push_back(ms);
        state.PauseTiming();
        game.Frame();
        game.GetEngine().Scenes().LoadScene("Home");
        game.Frame();
        state.ResumeTiming();
    }
    Report(state, samples);
}
BENCHMARK(BM_StageLoad_SceneAlone)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
