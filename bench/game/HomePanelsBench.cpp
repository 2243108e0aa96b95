// The home screens' panels from the tap (or call) that opens them to the end of the first frame that draws them,
// through OpenGL (Mesa's software renderer under Xvfb) at 1334 x 750, against one frame at 30 frames a second
// (33.3 ms). The game runs in this process on its real assets and an in-memory preference store.
// - cold: the first opening of a run (the template is read and the screen made); warm: later openings.
// - Each benchmark reports the median, the 99th percentile and the largest of its samples in milliseconds.
#include "tests/engine/render/VirtualDisplay.h"
#include "game/shell/common/UIName.h"
#include "framework/app/ui/UIMgr.h"
#include "framework/core/util/Util.h"
#include "engine/base/Log.h"
#include "engine/ui/EventSystem.h"
#include "bench/support/HomeGame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr double kStep = 1.0 / 60;
constexpr double kFrameBudgetMs = 1000.0 / 30;

// One panel of the home screens: how it is opened and how it is put away again.
struct PanelCase {
    const char* name;
    Orvane::UIName screen;
    const char* button;  // the object tapped on the home page; nullptr: opened by a call, as the game does
};

const PanelCase kCases[] = {
    {"RoleSelectPanel", Orvane::UIName::RoleSelectPanel, "SelectBtn"},
    {"RoleSelectPanel_RoleBtn", Orvane::UIName::RoleSelectPanel, "RoleBtn"},
    {"StageEndPanel", Orvane::UIName::StageEndPanel, nullptr},
    {"RoleInfoPage", Orvane::UIName::RoleInfoPage, nullptr},
};

// The game booted to its home page, in a hidden window (drawn) or headless (the null renderer: the game's own
// work alone), with the screens opened and put away.
class Game {
public:
    explicit Game(bool drawn)
        : game_("panels", drawn ? bench::HomeGame::Display::Window : bench::HomeGame::Display::None, kStep) {}

    void Frame() { game_.Frame(); }

    // Milliseconds from the opening to the end of the frame that first draws the screen.
    double Open(const PanelCase& c) {
        const auto start = std::chrono::steady_clock::now();
        if (c.button) {
            engine::Ref<UIBase> home = game_.Ui()->GetPage(Orvane::UIName::HomePage);
            engine::Ref<engine::Transform> button = home->GetTransform().Find(c.button);
            engine::EventSystem::Current()->TapObject(
                Util::GetFullPath(engine::Ref<engine::SceneObject>(button->Owner())));
        } else if (c.screen == Orvane::UIName::RoleInfoPage) {
            game_.Ui()->NavigateTo(c.screen);
        } else {
            game_.Ui()->ShowPanel(c.screen);
        }
        Frame();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    void PutAway(const PanelCase& c) {
        if (c.screen == Orvane::UIName::RoleInfoPage)
            game_.Ui()->NavigateTo(Orvane::UIName::HomePage);
        else
            game_.Ui()->HidePanel(c.screen);
        for (int i = 0; i < 3; ++i) Frame();
    }

private:
    bench::HomeGame game_;
};

void Report(benchmark::State& state, std::vector<double> samples) {
    state.counters["frame_budget_ms"] = kFrameBudgetMs;
    bench::ReportMilliseconds(state, std::move(samples));
}

// range(1): 1 drawn through OpenGL, 0 headless.
bool Drawn(benchmark::State& state) { return state.range(1) == 1; }

bool DisplayReady(benchmark::State& state) {
    if (!Drawn(state)) return true;
    std::string reason;
    if (engine::testing::VirtualDisplay::Ensure(reason, false)) return true;
    state.SkipWithError(reason.c_str());
    return false;
}

// The first opening in a run of the game: one fresh game per sample, its boot not timed.
void BM_PanelFirstOpen(benchmark::State& state) {
    if (!DisplayReady(state)) return;
    engine::Log::WriteToStderr(false);
    const PanelCase& c = kCases[state.range(0)];
    state.SetLabel(std::string(c.name) + (Drawn(state) ? " drawn" : " headless"));
    std::vector<double> samples;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>(Drawn(state));
        state.ResumeTiming();
        const double ms = game->Open(c);
        state.SetIterationTime(ms / 1000);
        samples.push_back(ms);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    Report(state, samples);
}
BENCHMARK(BM_PanelFirstOpen)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 0}})
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// Later openings of the same screen in one run.
void BM_PanelOpenAgain(benchmark::State& state) {
    if (!DisplayReady(state)) return;
    engine::Log::WriteToStderr(false);
    const PanelCase& c = kCases[state.range(0)];
    state.SetLabel(std::string(c.name) + (Drawn(state) ? " drawn" : " headless"));
    Game game(Drawn(state));
    game.Open(c);
    game.PutAway(c);
    std::vector<double> samples;
    for (auto _ : state) {
        const double ms = game.Open(c);
        state.SetIterationTime(ms / 1000);
        samples.push_back(ms);
        state.PauseTiming();
        game.PutAway(c);
        state.ResumeTiming();
    }
    Report(state, samples);
}
BENCHMARK(BM_PanelOpenAgain)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 0}})
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// The baseline: a frame of the home page with nothing opened.
void BM_HomePageFrame(benchmark::State& state) {
    if (!DisplayReady(state)) return;
    engine::Log::WriteToStderr(false);
    state.SetLabel(Drawn(state) ? "drawn" : "headless");
    Game game(Drawn(state));
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.Frame();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000);
        samples.push_back(ms);
    }
    Report(state, samples);
}
BENCHMARK(BM_HomePageFrame)
    ->ArgsProduct({{0}, {1, 0}})
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
