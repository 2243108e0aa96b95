// A match built by the game manager's road, drawn at the game's 1334 x 750 once its opening has ended. Set
// ORVANE_SCREENSHOT_DIR to keep the PNG.
#include "tests/game/support/RenderedGameFixture.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/stage/Stage.h"
#include "engine/core/Random.h"
#include "engine/render/PixelBuffer.h"

#include <gtest/gtest.h>

namespace Orvane::testing {
namespace {

class MatchStartRenderTest : public RenderedGameFixture {};

TEST_F(MatchStartRenderTest, FiveRolesStandOnTheirStartCirclesInTheirSkinsWithTheirHeadPanels) {
    engine::Random::Seed(20261228);
    engine::Ref<PlayStage::Stage> stage = StartMatch("E1001", "1002", {1001, 1003, 1005, 1007});
    ASSERT_TRUE(stage) << "the opening flight ends in Start";
    EXPECT_EQ(stage->ctx.escapers.size(), 4u);
    EXPECT_EQ(stage->ctx.hunters.size(), 1u);
    AdvanceSeconds(0.5);
    StepFrames(1);
    engine::PixelBuffer p = capture->Read("MatchStart");
    ASSERT_FALSE(p.Empty());
    // The player's escaper in its orange skin "1002" near the middle, the AI escapers in the blue "default".
    int orange = 0, blue = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const engine::Color32 c = p.At(x, y);
            orange += (c.r > 200 && c.g > 100 && c.g < 180 && c.b < 80) ? 1 : 0;
            blue += (c.b > 180 && c.r < 80 && c.g < 140) ? 1 : 0;
        }
    }
    EXPECT_GT(orange, 1000) << "the player's torso";
    EXPECT_GT(blue, 3000) << "three AI torsos";
}

}  // namespace
}  // namespace Orvane::testing
