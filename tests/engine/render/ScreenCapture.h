#pragma once

#include "tests/engine/render/LeakCheckPause.h"
#include "engine/core/Engine.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::testing {

// A hidden window with the GL renderer drawing an engine's frames, for tests that look at what a player sees.
// Needs a display (VirtualDisplay::Ensure); the leak check pauses while the window lives (see LeakCheckPause).
class ScreenCapture {
public:
    ScreenCapture(Engine& engine, int width, int height) {
        leakCheck_.Begin();
        window_.emplace(WindowOptions{
            .title = "test", .width = width, .height = height, .hidden = true, .resizable = false, .vsync = false});
        renderer_.emplace(*window_);
        renderer_->Attach(engine);
    }
    ~ScreenCapture() {
        renderer_.reset();
        window_.reset();
    }
    ScreenCapture(const ScreenCapture&) = delete;
    ScreenCapture& operator=(const ScreenCapture&) = delete;

    // The last drawn frame; also written as <name>.png into ORVANE_SCREENSHOT_DIR when that is set.
    PixelBuffer Read(const std::string& name) {
        PixelBuffer pixels;
        if (!renderer_->ReadScreen(pixels)) ADD_FAILURE() << "the screen could not be read";
        if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"); dir && *dir)
            WritePng(pixels, std::filesystem::path(dir) / (name + ".png"));
        return pixels;
    }

private:
    LeakCheckPause leakCheck_;  // first made, last gone
    std::optional<Window> window_;
    std::optional<GlRenderer> renderer_;
};

}  // namespace engine::testing
