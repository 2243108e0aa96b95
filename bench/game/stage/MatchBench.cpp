// Whole headless matches as `orvane --headless --autoplay SIDE --seed N` plays them, the game's AI on all five
// roles:
// - Frame: the game booted in this process (real assets, in-memory preferences) and driven from its home page into
//   a match; every frame from the match's set-up to its end (or the 900 s cap) is timed. Reported: the median,
//   99th percentile and largest frame in microseconds against the frame budget of 33.3 ms and the goal of 16 us,
//   the frames and game seconds of the match, and the wall time a five-minute match takes at that rate (goal:
//   under 0.2 s).
// - PeakMemory: the executable run as a tester runs it; its peak resident memory in MB against 64 MB.
#include "game/screens/RegisterGameTypes.h"
#include "game/stage/stage/StageEntry.h"
#include "game/stage/trace/Autoplay.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/SceneFiles.h"
#include "bench/support/Percentiles.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Orvane::Lineup;

constexpr double kStep = 1.0 / 30;
constexpr double kBudgetUs = 1e6 / 30;
constexpr double kGoalUs = 16;

fs::path ScratchDir(const char* what) {
    return fs::temp_directory_path() / ("orvane-match-bench-" + std::string(what) + "-" + std::to_string(getpid()));
}

void BM_Match_Frame(benchmark::State& state) {
    engine::Log::WriteToStderr(false);
    engine::LogCapture log;
    const Lineup side = state.range(0) == 0 ? Lineup::Escaper : Lineup::Hunter;
    const fs::path dataDir = ScratchDir("frame");
    bench::Percentiles frames(1 << 16);
    double matchSeconds = 0;
    long long matchFrames = 0;
    double totalUs = 0;
    int ended = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        fs::create_directories(dataDir);
        {
            engine::Engine engine(
                engine::EngineOptions{.prefs = {.file = {}, .inMemory = true}, .clock = nullptr, .frameStep = kStep});
            engine::Random::Seed(seed);
            engine::Platform::Install({.settings = std::nullopt, .dataDir = dataDir});
            Orvane::RegisterGameTypes(engine::ClassRegistry::Global());
            engine.Scenes().Source(engine::SceneFileSource());
            engine.Scenes().LoadScene("Launch");
            Orvane::PlayStage::Autoplay driver({.side = side, .seed = seed});
            bool done = false;
            // The road to the match, untimed.
            while (!done && !driver.Trace().Attached()) {
                engine.Step(kStep);
                done = driver.AfterFrame();
            }
            state.ResumeTiming();
            while (!done) {
                const Clock::time_point start = Clock::now();
                engine.Step(kStep);
                done = driver.AfterFrame();
                const Clock::duration took = Clock::now() - start;
                frames.Add(took);
                totalUs += std::chrono::duration<double, std::micro>(took).count();
                ++matchFrames;
            }
            state.PauseTiming();
            if (!driver.Failure().empty()) {
                state.SkipWithError(driver.Failure().c_str());
                break;
            }
            matchSeconds += driver.Trace().Seconds();
            ended += driver.Ended() ? 1 : 0;
        }
        Orvane::PlayStage::StageEntry::Teardown();
        fs::remove_all(dataDir);
        ++seed;
        state.ResumeTiming();
    }
    if (matchFrames == 0) return;
    frames.Report(state);
    state.counters["budget_us"] = kBudgetUs;
    state.counters["goal_us"] = kGoalUs;
    state.counters["frames/match"] = double(matchFrames) / double(state.iterations());
    state.counters["seconds/match"] = matchSeconds / double(state.iterations());
    state.counters["ended"] = ended;
    // The wall time of a five-minute match at this run's mean frame time.
    const double meanUs = totalUs / double(matchFrames);
    state.counters["mean_us"] = meanUs;
    state.counters["5min_match_s"] = meanUs * (300.0 / kStep) / 1e6;
}
BENCHMARK(BM_Match_Frame)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// Peak resident memory of the executable playing one match headless, in MB.
void BM_Match_PeakMemory(benchmark::State& state) {
    const char* side = state.range(0) == 0 ? "escaper" : "hunter";
    const fs::path dataDir = ScratchDir("memory");
    double peakMb = 0;
    for (auto _ : state) {
        fs::remove_all(dataDir);
        const pid_t pid = fork();
        if (pid == 0) {
            const std::string data = dataDir.string();
            if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
            execl(ORVANE_BINARY, ORVANE_BINARY, "--headless", "--autoplay", side, "--seed", "1", "--data-dir",
                  data.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the autoplayed match did not run to its end");
            break;
        }
        peakMb = std::max(peakMb, double(usage.ru_maxrss) / 1024.0);  // kilobytes on Linux
    }
    fs::remove_all(dataDir);
    state.counters["peak_MB"] = peakMb;
    state.counters["goal_MB"] = 64;
}
BENCHMARK(BM_Match_PeakMemory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
