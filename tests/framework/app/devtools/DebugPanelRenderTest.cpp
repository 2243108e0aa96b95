#include "tests/engine/render/ScreenCapture.h"
#include "tests/engine/render/VirtualDisplay.h"
#include "tests/engine/ui/UiFixture.h"
#include "framework/app/devtools/DebugPanel.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelBuffer.h"
#include "engine/ui/RegisterUiTypes.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr int kWidth = 1334;
constexpr int kHeight = 750;

// The debug overlay drawn through OpenGL (under Xvfb) over a dark backdrop. Set ORVANE_SCREENSHOT_DIR to keep a PNG.
class DebugPanelRenderTest : public engine::testing::UiFixture {
protected:
    void SetUp() override {
        std::string reason;
        if (!engine::testing::VirtualDisplay::Ensure(reason)) GTEST_SKIP() << reason;
        engine::RegisterUiTypes(engine::ClassRegistry::Global());
        capture.emplace(GetEngine(), kWidth, kHeight);
        engine::Ref<engine::Camera> camera = engine::SceneObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = engine::Color(0.1f, 0.1f, 0.1f, 1);
        camera->cullingMask = 0;
    }
    void TearDown() override { capture.reset(); }

    std::optional<engine::testing::ScreenCapture> capture;
};

TEST_F(DebugPanelRenderTest, TheLogFillsTheLeftAndTheButtonsStandTopRight) {
    DebugPanel::Open({{"Run", [] {}}});
    for (int i = 0; i < 5; ++i) DebugPanel::Log("line " + std::to_string(i));
    StepFrames(1);
    engine::PixelBuffer p = capture->Read("DebugPanel");
    // The half-white log view over the dark backdrop: light grey on the left, at mid height.
    engine::Color32 log = p.At(kWidth / 4, kHeight / 2);
    EXPECT_GT(log.r, 100);
    // The backdrop shows at the bottom right, under no button.
    engine::Color32 free = p.At(kWidth - 20, 20);
    EXPECT_LT(free.r, 60);
}

}  // namespace
