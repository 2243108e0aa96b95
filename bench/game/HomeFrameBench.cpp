// Cost of one steady frame of the game headless with the home page up: the whole game booted in process from the
// start-up scene (the real assets, a preference store on disk), run until the home page is current and has settled,
// then frames of the fixed step with no input. Allocations per frame are counted.
#include "game/screens/RegisterGameTypes.h"
#include "game/shell/config/CfgMgr.h"
#include "game/shell/startup/GameMgr.h"
#include "framework/app/facade/FrameworkFacade.h"
#include "framework/app/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/Resources.h"
#include "engine/res/SceneFiles.h"
#include "bench/support/CountingAllocator.h"
#include "bench/support/Percentiles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using bench::allocations;

namespace {

namespace fs = std::filesystem;
constexpr double kFrameStep = 1.0 / 60.0;

bool HomePageUp() {
    if (!FrameworkFacade<Orvane::GameMgr>::HasInstance()) return false;
    engine::Ref<UIBase> page = FrameworkFacade<Orvane::GameMgr>::Instance()->ui()->curPage();
    return page && page->uiName() == "HomePage";
}

void BM_HomeSceneFrame(benchmark::State& state) {
    engine::LogCapture log;
    std::string pattern = (fs::temp_directory_path() / "orvane-home-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    const fs::path dataDir = pattern;
    engine::Random::Seed(1);
    {
        Orvane::CfgMgr::LoadChecked();
        engine::Engine engine({.prefs = {.file = engine::PrefStore::DefaultFile(dataDir), .inMemory = false},
                               .clock = nullptr,
                               .frameStep = kFrameStep});
        engine::Platform::Install({.settings = std::nullopt, .dataDir = dataDir});
        Orvane::RegisterGameTypes(engine::ClassRegistry::Global());
        engine.Scenes().Source(engine::SceneFileSource());
        if (!engine.Scenes().LoadScene("Launch")) {
            state.SkipWithError("the start-up scene could not be loaded");
            return;
        }
        int frames = 0;
        while (!HomePageUp() && frames < 60 * 30) {
            engine.Step(kFrameStep);
            ++frames;
        }
        if (!HomePageUp()) {
            state.SkipWithError("the home page never came up");
            return;
        }
        for (int i = 0; i < 600; ++i) engine.Step(kFrameStep);  // the page's tweens and first commits settle
        bench::Percentiles times(1 << 20);
        long long before = allocations.load();
        for (auto _ : state) {
            auto start = bench::Percentiles::Clock::now();
            engine.Step(kFrameStep);
            times.Add(bench::Percentiles::Clock::now() - start);
        }
        state.counters["allocs/frame"] =
            benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
        times.Report(state);
    }
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
}
BENCHMARK(BM_HomeSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
