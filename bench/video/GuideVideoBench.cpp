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
#include "game/screens/RegisterGameTypes.h"
#include "game/screens/panels/ItemCardPanel.h"
#include "game/shell/common/UIName.h"
#include "game/shell/startup/GameMgr.h"
#include "framework/app/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/res/SceneFiles.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kStep = 1.0 / 60;

// Draws nothing but counts as showing pixels, so that the player decodes as it does in a window.
class PixelsRenderer final : public engine::Renderer {
public:
    void RenderFrame() override { CountFrame(); }
    bool ReadScreen(engine::PixelBuffer&) override { return false; }
    bool ReadTexture(const engine::RenderTexture&, engine::PixelBuffer&) override { return false; }
};

// The game booted to its home page with the item-card collection open.
class Collection {
public:
    explicit Collection(bool drawn) {
        engine_ = std::make_unique<engine::Engine>(
            engine::EngineOptions{.prefs = {.file = {}, .inMemory = true}, .clock = nullptr, .frameStep = kStep});
        engine::Random::Seed(7);
        engine::Platform::Install({.settings = std::nullopt, .dataDir = DataDir()});
        Orvane::RegisterGameTypes(engine::ClassRegistry::Global());
        engine_->Scenes().Source(engine::SceneFileSource());
        if (drawn) {
            window_ = std::make_unique<engine::Window>(engine::WindowOptions{
                .title = "bench", .width = 1334, .height = 750, .hidden = true, .resizable = false, .vsync = false});
            gl_ = std::make_unique<engine::GlRenderer>(*window_);
            gl_->Attach(*engine_);
        } else {
            pixels_.Attach(*engine_);
        }
        engine_->Scenes().LoadScene("Launch");
        for (int i = 0; i < 600 && !HomeShown(); ++i) Frame();
        for (int i = 0; i < 90; ++i) Frame();  // the fade into the home scene ends
        Open();
    }
    ~Collection() {
        if (gl_) {
            gl_->Detach();
            gl_.reset();
            window_.reset();
        } else {
            pixels_.Detach();
        }
        engine_.reset();
    }

    bool Ready() const { return panel_ && player_; }
    void Frame() {
        engine_->Step(kStep);
        if (gl_) glFinish();
    }
    double GameTime() const { return engine_->TimeData().time; }

    // Opens the collection and waits for its slides to end; the clip's picture is hidden.
    void Open() {
        Ui()->ShowPanel(Orvane::UIName::ItemCardPanel);
        for (int i = 0; i < 40; ++i) Frame();
        panel_ = engine::RefCast<Orvane::UI::ItemCardPanel>(Ui()->GetPanel(Orvane::UIName::ItemCardPanel));
        if (panel_ && panel_->VideoRoot) {
            picture_ = panel_->VideoRoot->Owner().GetComponent<engine::RawImage>();
            player_ = panel_->VideoRoot->Owner().GetComponent<engine::VideoPlayer>();
        }
    }
    void Close() {
        Ui()->HidePanel(Orvane::UIName::ItemCardPanel);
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
    static std::filesystem::path DataDir() {
        return std::filesystem::temp_directory_path() / ("orvane-guide-video-bench-" + std::to_string(getpid()));
    }
    bool HomeShown() const {
        if (!FrameworkFacade<Orvane::GameMgr>::HasInstance()) return false;
        engine::Ref<UIBase> page = Ui()->curPage();
        return page && page->uiName() == "HomePage";
    }
    engine::Ref<UIMgr> Ui() const { return FrameworkFacade<Orvane::GameMgr>::Instance()->ui(); }

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::GlRenderer> gl_;
    PixelsRenderer pixels_;
    engine::Ref<Orvane::UI::ItemCardPanel> panel_;
    engine::Ref<engine::RawImage> picture_;
    engine::Ref<engine::VideoPlayer> player_;
    double lastTapMs_ = 0;
};

// The median, p99 and maximum of samples as counters named prefix + "median_ms" and so on.
void Report(benchmark::State& state, std::vector<double> samples, const std::string& prefix = "") {
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) {
        return samples[std::min(samples.size() - 1, static_cast<std::size_t>(q * double(samples.size() - 1) + 0.5))];
    };
    state.counters[prefix + "median_ms"] = at(0.5);
    state.counters[prefix + "p99_ms"] = at(0.99);
    state.counters[prefix + "max_ms"] = samples.back();
}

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
    Report(state, samples);
    Report(state, taps, "tap_");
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
    Report(state, samples);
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
    Report(state, samples);
}
BENCHMARK(BM_CollectionFrameWithClip)
    ->ArgsProduct({{1, 0}})
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
