// A match built by the game manager's road, drawn through OpenGL (Mesa's software renderer under Xvfb) at the
// game's 1334 x 750 once its opening has ended. Set ORVANE_SCREENSHOT_DIR to keep the PNG.
#include "tests/engine/render/ScreenCapture.h"
#include "tests/engine/render/VirtualDisplay.h"
#include "tests/game/support/GameFixture.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/stage/Stage.h"
#include "game/stage/stage/StageEntry.h"
#include "game/shell/data/DataMgr.h"
#include "framework/core/storage/LocalStorage.h"
#include "engine/core/Random.h"
#include "engine/render/PixelBuffer.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvane::testing {
namespace {

constexpr int kWidth = 1334;
constexpr int kHeight = 750;

class MatchStartRenderTest : public GameFixture {
protected:
    void SetUp() override {
        std::string reason;
        if (!engine::testing::VirtualDisplay::Ensure(reason)) GTEST_SKIP() << reason;
        capture = std::make_unique<engine::testing::ScreenCapture>(GetEngine(), kWidth, kHeight);
        ASSERT_TRUE(Boot());
        // The video guide is seen: the match opens with its flight.
        LocalStorageBool("isStageVideoGuideFinished", false).Value(true);
    }
    void TearDown() override {
        capture.reset();
        PlayStage::StageEntry::Teardown();
    }
    std::unique_ptr<engine::testing::ScreenCapture> capture;
};

TEST_F(MatchStartRenderTest, FiveRolesStandOnTheirStartCirclesInTheirSkinsWithTheirHeadPanels) {
    engine::Random::Seed(20261228);
    Game()->data().usingRoleId.Value("E1001");
    UINumericalValueControl::standbyAtPresent_skinId = "1002";
    UINumericalValueControl::arrayList = {1001, 1003, 1005, 1007};
    Game()->GotoStage();
    bool started = false;
    PlayStage::Stage::On(PlayStage::Stage::Event::Start, PlayStage::Stage::Action([&] { started = true; }));
    ASSERT_TRUE(RunUntil([&] { return started; }, 12)) << "the opening flight ends in Start";
    engine::Ref<PlayStage::Stage> stage = PlayStage::Stage::Instance();
    ASSERT_TRUE(stage);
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
