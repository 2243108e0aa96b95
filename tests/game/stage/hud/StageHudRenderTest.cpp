// The stage HUD over a match in progress, drawn at the game's 1334 x 750: as an escaper, as a hunter, and with the
// key box's timing game open. Set ORVANE_SCREENSHOT_DIR to keep the PNGs.
#include "tests/game/support/RenderedGameFixture.h"
#include "game/stage/hud/Main.h"
#include "game/stage/role/Model.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/stage/Stage.h"
#include "engine/core/Random.h"
#include "engine/render/PixelBuffer.h"

#include <gtest/gtest.h>

namespace Orvane::testing {
namespace {

// Checks the drawn picture by counting pixels of a widget's colour inside the rectangle where the
// widget belongs. The rectangles hold only for the 1334 x 750 layout, and the counts are loose
// bounds, since the match behind the HUD can show similar colours.
class StageHudRenderTest : public RenderedGameFixture {
protected:
    // Pixels inside the rectangle (x, y, w, h from the bottom left) whose colour is near (r, g, b).
    static int Near(const engine::PixelBuffer& p, int x0, int y0, int w, int h, int r, int g, int b) {
        // All three channels must be less than 40 away: for a red of 58, values from 19 to 97
        // pass. The right and top edges are not included, so rectangles side by side share no
        // pixel.
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const engine::Color32 c = p.At(x, y);
                n += (std::abs(c.r - r) < 40 && std::abs(c.g - g) < 40 && std::abs(c.b - b) < 40) ? 1 : 0;
            }
        return n;
    }
};

TEST_F(StageHudRenderTest, AnEscapersMatchOpensWithItsBannerThenShowsCoinsKeysMapJoystickCardsAndJump) {
    // A fixed seed makes the engine's random choices repeat, so the scene behind the HUD stays
    // comparable between runs.
    engine::Random::Seed(20261228);
    ASSERT_TRUE(GotoMatch("E1001", "1002", {1001, 1003, 1005, 1007}));
    AdvanceSeconds(1.0);
    engine::PixelBuffer opening = capture->Read("issue-21-banner-escaper");
    ASSERT_FALSE(opening.Empty());
    // The rectangle holds 800 x 160 = 128000 pixels, so a little under a third of it must be blue.
    EXPECT_GT(Near(opening, 267, 420, 800, 160, 58, 120, 215), 40000) << "the escaper's blue banner";

    engine::Ref<PlayStage::Stage> stage = RunUntilStarted();
    ASSERT_TRUE(stage);
    // Coins and key count are set by hand, so the picture does not depend on how the match went so
    // far; the second that follows lets the HUD draw them.
    stage->ctx.player->model->coin.Value(260);
    PlayStage::Stage::model().gettedKey.Value(1);
    AdvanceSeconds(1.0);
    engine::PixelBuffer p = capture->Read("issue-21-hud-escaper");
    ASSERT_FALSE(p.Empty());
    EXPECT_LT(Near(p, 267, 420, 800, 160, 58, 120, 215), 5000) << "the banner has gone (blue torsos stay)";
    EXPECT_GT(Near(p, 16, 686, 200, 48, 255, 224, 92), 150) << "the coins";
    EXPECT_GT(Near(p, 547, 672, 80, 64, 255, 199, 51), 150) << "the first key lit";
    // This rectangle starts at x = 627, where the first key's ends, so it takes in none of the lit
    // one.
    EXPECT_EQ(Near(p, 627, 672, 160, 64, 255, 199, 51), 0) << "the others not yet";
    EXPECT_GT(Near(p, 16, 516, 240, 160, 219, 204, 158), 1000) << "the mini-map's frame";
    EXPECT_GT(Near(p, 80, 70, 240, 240, 255, 255, 255), 1500) << "the joystick";
    EXPECT_GT(Near(p, 1154, 30, 160, 160, 51, 143, 235), 8000) << "the jump button";
    // The same rectangle and colour must give more than 5000 in the hunter's test, which shows
    // that this low count means an absent button and not a wrong place.
    EXPECT_LT(Near(p, 1004, 24, 136, 136, 224, 61, 51), 500) << "no fire button for an escaper";
    EXPECT_GT(Near(p, 626, 16, 364, 130, 219, 204, 158), 1500) << "the card buttons' frames";
}

TEST_F(StageHudRenderTest, AHuntersMatchShowsTheFireAndTrapButtons) {
    engine::Random::Seed(20261228);
    engine::Ref<PlayStage::Stage> stage = StartMatch("H1001", "default", {1001, 1003, 1005, 1007});
    ASSERT_TRUE(stage);
    stage->ctx.player->model->trapCount.Value(2);  // the trap button shows while the hunter holds traps
    AdvanceSeconds(1.0);
    engine::PixelBuffer p = capture->Read("issue-21-hud-hunter");
    ASSERT_FALSE(p.Empty());
    EXPECT_GT(Near(p, 1004, 24, 136, 136, 224, 61, 51), 5000) << "the fire button";
    EXPECT_GT(Near(p, 1195, 225, 110, 110, 158, 102, 41), 3000) << "the trap button";
    // The counterpart of the escaper's test, where this rectangle must hold more than 8000 such
    // pixels.
    EXPECT_LT(Near(p, 1154, 30, 160, 160, 51, 143, 235), 500) << "no jump button for a hunter";
}

TEST_F(StageHudRenderTest, TheTimingGameOpensOverTheMatch) {
    engine::Random::Seed(20261228);
    engine::Ref<PlayStage::Stage> stage = StartMatch("E1001", "1002", {1001, 1003, 1005, 1007});
    ASSERT_TRUE(stage);
    // Opens the panel directly, with no key box involved. The callback does nothing, and with no
    // tap sent the panel is still open when the picture is taken.
    stage->ui->unlockPanel->OnUnlock([](PlayStage::UnlockRsl) {}, 2);
    AdvanceSeconds(0.3);
    engine::PixelBuffer p = capture->Read("issue-21-unlock-panel");
    ASSERT_FALSE(p.Empty());
    // About a fifth of the 320 x 320 = 102400 pixels must have the dial's dark colour.
    EXPECT_GT(Near(p, 857, 320, 320, 320, 13, 15, 20), 20000) << "the dial";
    EXPECT_GT(Near(p, 857, 320, 320, 320, 77, 242, 102), 150) << "the target's Good wedge";
}

}  // namespace
}  // namespace Orvane::testing
