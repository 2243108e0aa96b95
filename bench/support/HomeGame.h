#pragma once

// The game booted to its home page in the benchmark's own process, on its real assets and an in-memory preference
// store, with a fixed frame step: headless, in a hidden window drawn through OpenGL, or with a renderer that draws
// nothing but counts as drawing (so that what waits for a shown picture, such as a video, runs as in a window).

#include "game/screens/RegisterGameTypes.h"
#include "game/shell/startup/GameMgr.h"
#include "framework/app/ui/UIMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/res/SceneFiles.h"
#include "bench/support/Percentiles.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bench {

class HomeGame {
public:
    enum class Display { None, Window, CountingFrames };

    HomeGame(const std::string& tag, Display display, double step = 1.0 / 60)
        : dataDir_(std::filesystem::temp_directory_path() / ("orvane-" + tag + "-bench-" + std::to_string(getpid()))),
          step_(step) {
        engine_ = std::make_unique<engine::Engine>(
            engine::EngineOptions{.prefs = {.file = {}, .inMemory = true}, .clock = nullptr, .frameStep = step});
        engine::Random::Seed(7);
        engine::Platform::Install({.settings = std::nullopt, .dataDir = dataDir_});
        Orvane::RegisterGameTypes(engine::ClassRegistry::Global());
        engine_->Scenes().Source(engine::SceneFileSource());
        if (display == Display::Window) {
            window_ = std::make_unique<engine::Window>(engine::WindowOptions{
                .title = "bench", .width = 1334, .height = 750, .hidden = true, .resizable = false, .vsync = false});
            gl_ = std::make_unique<engine::GlRenderer>(*window_);
            gl_->Attach(*engine_);
        } else if (display == Display::CountingFrames) {
            counting_ = std::make_unique<CountingRenderer>();
            counting_->Attach(*engine_);
        }
        // The tutorial has been played: its overlay would take the taps the benchmarks make.
        engine_->Prefs().SetInt("GuideCtrler.step_I", 51);
        engine_->Scenes().LoadScene("Launch");
        for (int i = 0; i < 600 && !HomeShown(); ++i) Frame();
        for (int i = 0; i < 90; ++i) Frame();  // the fade into the home scene ends
    }
    ~HomeGame() {
        if (gl_) gl_->Detach();
        if (counting_) counting_->Detach();
        gl_.reset();
        window_.reset();
        engine_.reset();
        counting_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
    HomeGame(const HomeGame&) = delete;
    HomeGame& operator=(const HomeGame&) = delete;

    bool HomeShown() const {
        if (!FrameworkFacade<Orvane::GameMgr>::HasInstance()) return false;
        engine::Ref<UIBase> page = Ui()->curPage();
        return page && page->uiName() == "HomePage";
    }
    engine::Ref<UIMgr> Ui() const { return FrameworkFacade<Orvane::GameMgr>::Instance()->ui(); }
    engine::Engine& GetEngine() { return *engine_; }
    double GameTime() const { return engine_->TimeData().time; }
    // One frame, finished on the GPU when drawn, so that its time holds the drawing.
    void Frame() {
        engine_->Step(step_);
        if (gl_) glFinish();
    }

private:
    class CountingRenderer final : public engine::Renderer {
    public:
        void RenderFrame() override { CountFrame(); }
        bool ReadScreen(engine::PixelBuffer&) override { return false; }
        bool ReadTexture(const engine::RenderTexture&, engine::PixelBuffer&) override { return false; }
    };

    std::filesystem::path dataDir_;
    double step_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::GlRenderer> gl_;
    std::unique_ptr<CountingRenderer> counting_;
};

}  // namespace bench
