#pragma once

#include "tests/engine/render/LeakCheckPause.h"
#include "tests/engine/render/VirtualDisplay.h"
#include "tests/support/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::testing {

// A headless engine drawing through OpenGL into a hidden window on a (virtual) X display, for pixel checks.
// Skips the test, saying why, when no display can be had.
// NOTE: in the sanitizer build, leak checking is off while the window lives (see LeakCheckPause); every other test
// keeps full leak checking.
class GlFixture : public EngineFixture {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 200;

    void SetUp() override {
        std::string reason;
        if (!VirtualDisplay::Ensure(reason)) GTEST_SKIP() << reason;
        leakCheck_.Begin();
        window = std::make_unique<Window>(WindowOptions{
            .title = "test", .width = kWidth, .height = kHeight, .hidden = true, .resizable = false, .vsync = false});
        renderer = std::make_unique<GlRenderer>(*window);
        renderer->Attach(GetEngine());
    }

    void TearDown() override {
        renderer.reset();
        window.reset();
        leakCheck_.End();
    }

    // Draws one frame and reads the screen back.
    PixelBuffer Frame() {
        StepFrames(1);
        PixelBuffer pixels;
        EXPECT_TRUE(renderer->ReadScreen(pixels));
        return pixels;
    }

    Ref<Camera> AddCamera(Vector3 position, Color background = Color::black) {
        Ref<SceneObject> object = SceneObject::Create("Main Camera");
        object->GetTransform().Position(position);
        Ref<Camera> camera = object->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = background;
        return camera;
    }

    UiScreen::Scope screen{UiScreen::Width(), UiScreen::Height()};  // the window sets its own; put back after
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;

private:
    LeakCheckPause leakCheck_;
};

// Channels within tolerance of each other (0..255).
inline ::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 6) {
    auto off = [&](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure()
               << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", " << int(actual.a)
               << ") is not (" << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ", "
               << int(expected.a) << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
