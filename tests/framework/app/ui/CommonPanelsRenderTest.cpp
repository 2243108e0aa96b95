#include "tests/engine/render/ScreenCapture.h"
#include "tests/engine/render/VirtualDisplay.h"
#include "tests/framework/app/ui/UiTestSupport.h"
#include "framework/app/ui/ToasePanel.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Window.h"

#include <cstdlib>

using namespace uitest;

namespace {

constexpr int kWidth = 1334;
constexpr int kHeight = 750;

// The common panels drawn through OpenGL (Mesa's software renderer under Xvfb) at the game's 1334 x 750, over a
// plain backdrop, on the game's camera canvas. Set ORVANE_SCREENSHOT_DIR to keep a PNG of each panel.
class CommonPanelsRenderTest : public UiFixture {
protected:
    CommonPanelsRenderTest() : UiFixture(true, true) {}

    void SetUp() override {
        std::string reason;
        if (!engine::testing::VirtualDisplay::Ensure(reason)) GTEST_SKIP() << reason;
        capture = std::make_unique<engine::testing::ScreenCapture>(GetEngine(), kWidth, kHeight);
        engine::Ref<engine::SceneObject> backdrop = engine::SceneObject::Create("Main Camera");
        engine::Ref<engine::Camera> camera = backdrop->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = engine::Color(0.36f, 0.50f, 0.65f, 1);
        camera->depth = -1;
        camera->cullingMask = 0;
    }
    void TearDown() override { capture.reset(); }

    engine::PixelBuffer Frame(const std::string& name) {
        StepFrames(1);
        return capture->Read(name);
    }

    std::unique_ptr<engine::testing::ScreenCapture> capture;
};

// Pixels of the toast's message box that are near white: the text, drawn over the dark body.
TEST_F(CommonPanelsRenderTest, TheToastDrawsItsTextInItsMessageArea) {
    mgr->ShowToase("获得100金币", 5);
    engine::PixelBuffer p = Frame("ToasePanel");
    ASSERT_FALSE(p.Empty());
    engine::Ref<ToasePanel> toast = mgr->GetPanel<ToasePanel>("ToasePanel");
    auto* msg = dynamic_cast<engine::RectTransform*>(&toast->msgTxt->GetTransform());
    ASSERT_NE(msg, nullptr);
    std::array<engine::Vector3, 4> corners{};
    msg->GetWorldCorners(corners);
    const engine::UiCamera* camera = mgr->canvas()->EventCamera();
    engine::Vector3 lo = camera->WorldToScreenPoint(corners[0]);
    engine::Vector3 hi = camera->WorldToScreenPoint(corners[2]);
    int light = 0;
    int dark = 0;
    for (int y = static_cast<int>(lo.y) + 1; y < static_cast<int>(hi.y) - 1; ++y)
        for (int x = static_cast<int>(lo.x) + 1; x < static_cast<int>(hi.x) - 1; ++x) {
            engine::Color32 c = p.At(x, y);
            light += (c.r > 200 && c.g > 200 && c.b > 200) ? 1 : 0;
            dark += (c.r < 60 && c.g < 60 && c.b < 80) ? 1 : 0;
        }
    EXPECT_GT(light, 200) << "glyphs";
    EXPECT_GT(dark, light) << "the dark body around them";

    mgr->HidePanel("ToasePanel");
    engine::PixelBuffer empty = Frame("Backdrop");
    EXPECT_GT(empty.At(kWidth / 2, static_cast<int>((lo.y + hi.y) / 2)).b, 120) << "only the backdrop once hidden";
}

TEST_F(CommonPanelsRenderTest, EachCommonPanelDrawsOverTheBackdrop) {
    mgr->ShowNotify("恭喜你完成了本关的挑战！\n奖励已经发放到你的背包。", "提示", "确定", {});
    engine::PixelBuffer notify = Frame("NotifyPanel");
    mgr->HideNotify();
    mgr->ShowChoose("确认", "观看一段视频即可获得双倍奖励，是否观看？", [] {}, "观看", "放弃", [] {});
    engine::PixelBuffer choose = Frame("ChoosePanel");
    mgr->HideChoose();
    mgr->ShowWait("正在加载，请稍候…");
    engine::PixelBuffer wait = Frame("WaitPanel");
    mgr->HideWait();
    mgr->FadeIn({}, 0.25f);
    AdvanceSeconds(0.1);
    engine::PixelBuffer fade = Frame("FadePanel");
    // The card's cream centre sits at the middle of the screen for the three dialogs; the dimmed backdrop at a
    // corner is darker than the plain one.
    for (const engine::PixelBuffer* p : {&notify, &choose, &wait}) {
        engine::Color32 corner = p->At(5, 5);
        EXPECT_LT(corner.b, 0.65f * 255 * 0.75f) << "dimmed";
    }
    engine::Color32 corner = fade.At(5, 5);
    EXPECT_LT(corner.b, 0.65f * 255) << "the cover is fading in";
}

}  // namespace
