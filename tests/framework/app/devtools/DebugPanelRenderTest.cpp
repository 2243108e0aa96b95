#include "tests/engine/render/LeakCheckPause.h"
#include "tests/engine/render/VirtualDisplay.h"
#include "tests/engine/ui/UiFixture.h"
#include "framework/app/devtools/DebugPanel.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Window.h"
#include "engine/ui/RegisterUiTypes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr int kWidth = 1334;
constexpr int kHeight = 750;

// The debug overlay drawn through OpenGL (under Xvfb) over a dark backdrop. Set ORVANE_SCREENSHOT_DIR to keep a PNG.
class DebugPanelRenderTest : public engine::testing::UiFixture {
protected:
    void SetUp() override {
        std::string reason;
        if (!engine::testing::VirtualDisplay::Ensure(reason)) GTEST_SKIP() << reason;
        leakCheck.Begin();
        engine::RegisterUiTypes(engine::ClassRegistry::Global());
        window = std::make_unique<engine::Window>(engine::WindowOptions{
            .title = "test", .width = kWidth, .height = kHeight, .hidden = true, .resizable = false, .vsync = false});
        renderer = std::make_unique<engine::GlRenderer>(*window);
        renderer->Attach(GetEngine());
        engine::Ref<engine::Camera> camera = engine::SceneObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = engine::Color(0.1f, 0.1f, 0.1f, 1);
        camera->cullingMask = 0;
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        leakCheck.End();
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderer> renderer;
    engine::testing::LeakCheckPause leakCheck;
};

TEST_F(DebugPanelRenderTest, TheLogFillsTheLeftAndTheButtonsStandTopRight) {
    DebugPanel::Open({{"Run", [] {}}});
    for (int i = 0; i < 5; ++i) DebugPanel::Log("line " + std::to_string(i));
    StepFrames(1);
    engine::PixelBuffer p;
    ASSERT_TRUE(renderer->ReadScreen(p));
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"); dir && *dir)
        engine::WritePng(p, std::filesystem::path(dir) / "DebugPanel.png");
    // The half-white log view over the dark backdrop: light grey on the left, at mid height.
    engine::Color32 log = p.At(kWidth / 4, kHeight / 2);
    EXPECT_GT(log.r, 100);
    // The backdrop shows at the bottom right, under no button.
    engine::Color32 free = p.At(kWidth - 20, 20);
    EXPECT_LT(free.r, 60);
}

}  // namespace
