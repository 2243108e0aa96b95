// A card's guide clip in the item-card collection, from the tap on its cell to the end of the first frame whose raw
// image ("VideoRoot") holds the clip's first decoded frame. The game runs in this process on its real assets, booted
// to the home page with the collection open, and the player decodes as in a window:
// - drawn: through OpenGL (Mesa's software renderer under Xvfb) at 1334 x 750, the picture uploaded and drawn;
// - decoded: a renderer that draws nothing but counts as drawing, so the time is the game's and the decoder's own.
// Two taps:
// - shown: a tap on another card while a clip shows; the new clip is opened and its first frame decoded within the
//   tap, and drawn at the end of that frame;
// - hidden: the first tap after the panel opens; the picture fades in for 0.5 s of game time before it shows and
//   the clip starts, so this one spans about 31 frames (game_s says how long in game time).
// - baseline: a frame of the collection with a clip playing, nothing tapped.
// Each reports the median, the 99th percentile and the largest of its samples in milliseconds; "shown" also the
// tap's own handling (tap_*: the clip opened and its first frame decoded).
#include "tests/engine/render/VirtualDisplay.h"
#include "game/screens/panels/ItemCardPanel.h"
#include "game/shell/common/UIName.h"
#include "framework/app/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "bench/support/HomeGame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kStep = 1.0 / 60;

// The game booted to its home page with the item-card collection open.
class Collection {
public:
    explicit Collection(bool drawn)
        : game_("guide-video", drawn ? bench::HomeGame::Display::Window : bench::HomeGame::Display::CountingFrames,
                kStep) {
        Open();
    }

    bool Ready() const { return panel_ && player_; }
    void Frame() { game_.Frame(); }
    double GameTime() const { return game_.GameTime(); }

    // Opens the collection and waits for its slides to end; the clip's picture is hidden.
    void Open() {
        game_.Ui()->ShowPanel(Orvane::UIName::ItemCardPanel);
        for (int i = 0; i < 40; ++i) Frame();
        panel_ = engine::RefCast<Orvane::UI::ItemCardPanel>(game_.Ui()->GetPanel(Orvane::UIName::ItemCardPanel));
        if (panel_ && panel_->VideoRoot) {
            picture_ = panel_->VideoRoot->Owner().GetComponent<engine::RawImage>();
            player_ = panel_->VideoRoot->Owner().GetComponent<engine::VideoPlayer>();
        }
    }
    void Close() {
        game_.Ui()->HidePanel(Orvane::UIName::ItemCardPanel);
        for (int i = 0; i < 3; ++i) Frame();
    }

    // Taps the collected card id where a finger would; then frames until its clip's first frame is on the raw
    // image. The milliseconds from the tap to the end of that frame; 0 when the card is not there or never shows.
    double TapToFirstFrame(const std::string& id) {
        engine::Ref<Orvane::UI::NewItemCard> cell;
        for (const auto& c : panel_->collectedList)
            if (c->NameId() == id) cell = c;
        if (!cell) return 0;
        const std::string clip = "GuideVideo/" + id + ".mp4";
        const auto& rect = static_cast<const engine::RectTransform&>(cell->GetTransform());
        const auto start = std::chrono::steady_clock::now();
        engine::EventSystem::Current()->Tap(engine::EventSystem::ScreenPointOf(rect));
        lastTapMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        for (int i = 0; i < 120; ++i) {
            Frame();
            if (player_->videoPath == clip && player_->FramesDecoded() > 0 && picture_->texture &&
                picture_->texture == player_->Picture())
                return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
        return 0;
    }
    // Milliseconds of the last tap's own handling (the clip opened and, when the picture shows, its first frame
    // decoded), without the frames after it.
    double LastTapMs() const { return lastTapMs_; }

private:
    bench::HomeGame game_;
    engine::Ref<Orvane::UI::ItemCardPanel> panel_;
    engine::Ref<engine::RawImage> picture_;
    engine::Ref<engine::VideoPlayer> player_;
    double lastTapMs_ = 0;
};

// range(0): 1 drawn through OpenGL, 0 decoded without drawing.
bool Drawn(benchmark::State& state) { return state.range(0) == 1; }

// The game, or none (the benchmark skipped with the reason).
std::unique_ptr<Collection> Start(benchmark::State& state) {
    engine::Log::WriteToStderr(false);
    if (Drawn(state)) {
        std::string reason;
        if (!engine::testing::VirtualDisplay::Ensure(reason, false)) {
            state.SkipWithError(reason.c_str());
            return nullptr;
        }
    }
    state.SetLabel(Drawn(state) ? "drawn" : "decoded");
    auto game = std::make_unique<Collection>(Drawn(state));
    if (!game->Ready()) {
        state.SkipWithError("the collection did not open");
        return nullptr;
    }
    return game;
}

// A tap on another card while a clip shows: the clips of 1001 and 1003 in turn.
void BM_CardTapToFirstFrameShown(benchmark::State& state) {
    std::unique_ptr<Collection> game = Start(state);
    if (!game) return;
    if (game->TapToFirstFrame("1003") == 0) {  // the picture fades in and shows
        state.SkipWithError("the first clip did not show");
        return;
    }
    std::vector<double> samples;
    std::vector<double> taps;
    bool first = true;
    for (auto _ : state) {
        const double ms = game->TapToFirstFrame(first ? "1001" : "1003");
        first = !first;
        if (ms == 0) {
            state.SkipWithError("a clip did not show");
            return;
        }
        state.SetIterationTime(ms / 1000);
        samples.push_back(ms);
        taps.push_back(game->LastTapMs());
        state.PauseTiming();
        for (int i = 0; i < 5; ++i) game->Frame();  // a few frames of the clip playing
        state.ResumeTiming();
    }
    bench::ReportMilliseconds(state, samples);
    bench::ReportMilliseconds(state, taps, "tap_");
}
BENCHMARK(BM_CardTapToFirstFrameShown)
    ->ArgsProduct({{1, 0}})
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// The first tap after the collection opens: the picture fades in first (0.5 s of game time).
void BM_CardTapToFirstFrameHidden(benchmark::State& state) {
    std::unique_ptr<Collection> game = Start(state);
    if (!game) return;
    std::vector<double> samples;
    double gameSeconds = 0;
    for (auto _ : state) {
        const double before = game->GameTime();
        const double ms = game->TapToFirstFrame("1001");
        if (ms == 0) {
            state.SkipWithError("the clip did not show");
            return;
        }
        gameSeconds = game->GameTime() - before;
        state.SetIterationTime(ms / 1000);
        samples.push_back(ms);
        state.PauseTiming();
        game->Close();
        game->Open();
        state.ResumeTiming();
    }
    bench::ReportMilliseconds(state, samples);
    state.counters["game_s"] = gameSeconds;
}
BENCHMARK(BM_CardTapToFirstFrameHidden)
    ->ArgsProduct({{1, 0}})
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

// The baseline: a frame of the collection with a clip playing and nothing tapped.
void BM_CollectionFrameWithClip(benchmark::State& state) {
    std::unique_ptr<Collection> game = Start(state);
    if (!game) return;
    if (game->TapToFirstFrame("1001") == 0) {
        state.SkipWithError("the clip did not show");
        return;
    }
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game->Frame();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000);
        samples.push_back(ms);
    }
    bench::ReportMilliseconds(state, samples);
}
BENCHMARK(BM_CollectionFrameWithClip)
    ->ArgsProduct({{1, 0}})
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
