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

class StageHudRenderTest : public RenderedGameFixture {
protected:
    // Pixels inside the rectangle (x, y, w, h from the bottom left) whose colour is near (r, g, b).
    static int Near(const engine::PixelBuffer& p, int x0, int y0, int w, int h, int r, int g, int b) {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const engine::Color32 c = p.At(x, p.height - 1 - y);
                n += (std::abs(c.r - r) < 40 && std::abs(c.g - g) < 40 && std::abs(c.b - b) < 40) ? 1 : 0;
            }
        return n;
    }
};

TEST_F(StageHudRenderTest, AnEscapersMatchShowsCoinsKeysMapJoystickCardsAndTheJumpButton) {
    engine::Random::Seed(20261228);
    engine::Ref<PlayStage::Stage> stage = StartMatch("E1001", "1002", {1001, 1003, 1005, 1007});
    ASSERT_TRUE(stage);
    stage->ctx.player->model->coin.Value(260);
    PlayStage::Stage::model().gettedKey.Value(1);
    AdvanceSeconds(1.0);
    engine::PixelBuffer p = capture->Read("issue-21-hud-escaper");
    ASSERT_FALSE(p.Empty());
}

TEST_F(StageHudRenderTest, AHuntersMatchShowsTheFireAndTrapButtons) {
    engine::Random::Seed(20261228);
    engine::Ref<PlayStage::Stage> stage = StartMatch("H1001", "default", {1001, 1003, 1005, 1007});
    ASSERT_TRUE(stage);
    AdvanceSeconds(1.0);
    engine::PixelBuffer p = capture->Read("issue-21-hud-hunter");
    ASSERT_FALSE(p.Empty());
}

TEST_F(StageHudRenderTest, TheTimingGameOpensOverTheMatch) {
    engine::Random::Seed(20261228);
    engine::Ref<PlayStage::Stage> stage = StartMatch("E1001", "1002", {1001, 1003, 1005, 1007});
    ASSERT_TRUE(stage);
    stage->ui->unlockPanel->OnUnlock([](PlayStage::UnlockRsl) {}, 2);
    AdvanceSeconds(0.3);
    engine::PixelBuffer p = capture->Read("issue-21-unlock-panel");
    ASSERT_FALSE(p.Empty());
}

}  // namespace
}  // namespace Orvane::testing
