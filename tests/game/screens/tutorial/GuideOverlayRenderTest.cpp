// The tutorial's overlay drawn through OpenGL (Mesa's software renderer under Xvfb) at the game's 1334 x 750, over
// the treasure-box panel. Set ORVANE_SCREENSHOT_DIR to keep a PNG of it.

#include "tests/engine/render/ScreenCapture.h"
#include "tests/engine/render/VirtualDisplay.h"
#include "tests/game/screens/support/HomeScreensFixture.h"
#include "game/screens/pages/HomePage.h"
#include "game/screens/panels/CDBoxPanel.h"
#include "game/screens/tutorial/GuidePanel.h"
#include "framework/core/storage/LocalStorageStore.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/PixelBuffer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace Orvane::testing {
namespace {

using engine::Ref;

class GuideOverlayRenderTest : public HomeScreensFixture {
protected:
    void SetUp() override {
        std::string reason;
        if (!engine::testing::VirtualDisplay::Ensure(reason)) GTEST_SKIP() << reason;
        capture = std::make_unique<engine::testing::ScreenCapture>(GetEngine(), 1334, 750);
    }
    void TearDown() override { capture.reset(); }

    // The screen pixel just inside the lower left corner of rect.
    static engine::Color32 Corner(const engine::PixelBuffer& p, const engine::RectTransform& rect) {
        std::array<engine::Vector3, 4> corners;
        rect.GetWorldCorners(corners);
        const engine::Vector2 at =
            engine::RectTransformUtility::WorldToScreenPoint(engine::Canvas::Nearest(rect)->EventCamera(), corners[0]);
        return p.At(static_cast<int>(at.x) + 4, static_cast<int>(at.y) + 4);
    }
    static int Brightness(engine::Color32 c) { return c.r + c.g + c.g + c.b; }

    std::unique_ptr<engine::testing::ScreenCapture> capture;
};

// The first treasure box is raised above the dimming mask, the second stays under it; the hand and the text line
// are drawn above both.
TEST_F(GuideOverlayRenderTest, TheBoxPointedAtIsRaisedAboveTheMaskWithTheHandAndTheText) {
    playTutorial = true;
    LocalStorageStore().SetInt("GuideCtrler.step_I", 11);
    LocalStorageStore().SetString("treasureBoxCounts_S", "2");
    ASSERT_TRUE(BootHome());
    Ref<UI::HomePage> home = Ui()->GetPage<UI::HomePage>(UIName::HomePage);
    home->cdBoxBtn->EnumTouch();
    AdvanceSeconds(1);  // the panel slides in
    StepFrames(1);
    const engine::PixelBuffer pixels = capture->Read("guide-cdbox");
    Ref<UI::CDBoxPanel> boxes = Ui()->GetPanel<UI::CDBoxPanel>(UIName::CDBoxPanel);
    Ref<UI::GuidePanel> overlay = Ui()->GetPanel<UI::GuidePanel>(UIName::GuidePanel);
    ASSERT_TRUE(boxes && overlay);
    EXPECT_EQ(overlay->infoTxt->text, "胜利后可获得宝箱，点击开启获得奖励");

    const auto& raised = static_cast<const engine::RectTransform&>(boxes->DrawBtn(0)->GetTransform());
    const auto& covered = static_cast<const engine::RectTransform&>(boxes->DrawBtn(1)->GetTransform());
    const int lit = Brightness(Corner(pixels, raised));
    const int dim = Brightness(Corner(pixels, covered));
    EXPECT_GT(lit, dim * 3 / 2) << "the same button, raised (" << lit << ") and under the mask (" << dim << ")";

    // The hand's skin near the tip on the centre of the raised button.
    const engine::Vector2 tip = engine::RectTransformUtility::WorldToScreenPoint(
        engine::Canvas::Nearest(raised)->EventCamera(), raised.WorldCenter());
    int skin = 0;
    for (int dy = -40; dy <= 0; ++dy)
        for (int dx = -10; dx <= 30; ++dx) {
            const engine::Color32 c = pixels.At(static_cast<int>(tip.x) + dx, static_cast<int>(tip.y) + dy);
            skin += (c.r > 230 && c.g > 190 && c.g < 235 && c.b > 150 && c.b < 210) ? 1 : 0;
        }
    EXPECT_GT(skin, 100) << "the hand is drawn at the tip";

    // The text line: white glyphs on its bar, above the mask.
    const auto& line = static_cast<const engine::RectTransform&>(overlay->infoTxt->GetTransform());
    std::array<engine::Vector3, 4> corners;
    line.GetWorldCorners(corners);
    const engine::UiCamera* camera = engine::Canvas::Nearest(line)->EventCamera();
    const engine::Vector2 low = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const engine::Vector2 high = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    int white = 0;
    for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y)
        for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
            const engine::Color32 c = pixels.At(x, y);
            white += (c.r > 200 && c.g > 200 && c.b > 200) ? 1 : 0;
        }
    EXPECT_GT(white, 300) << "the text line is drawn";
}

}  // namespace
}  // namespace Orvane::testing
