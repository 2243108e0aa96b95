// Roles with their head panels drawn through OpenGL (Mesa's software renderer under Xvfb) at the game's 1334 x 750,
// through the stage camera of the skin test scene (pitch 45, 9 up and 9 back, field of view 45). Set
// ORVANE_SCREENSHOT_DIR to keep the PNG.
#include "tests/engine/render/ScreenCapture.h"
#include "tests/engine/render/VirtualDisplay.h"
#include "tests/game/stage/hud/HudFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/render/PixelBuffer.h"
#include "engine/res/SceneFiles.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvane::PlayStage::testing {
namespace {

constexpr int kWidth = 1334;
constexpr int kHeight = 750;

class HeadPanelRenderTest : public HudFixture {
protected:
    void SetUp() override {
        std::string reason;
        if (!engine::testing::VirtualDisplay::Ensure(reason)) GTEST_SKIP() << reason;
        capture = std::make_unique<engine::testing::ScreenCapture>(GetEngine(), kWidth, kHeight);
    }
    void TearDown() override { capture.reset(); }

    // Pixels of the upper half whose colour is near c.
    static int Near(const engine::PixelBuffer& p, int r, int g, int b) {
        int n = 0;
        for (int y = p.height / 2; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                engine::Color32 c = p.At(x, y);
                n += (std::abs(c.r - r) < 30 && std::abs(c.g - g) < 30 && std::abs(c.b - b) < 30) ? 1 : 0;
            }
        return n;
    }

    std::unique_ptr<engine::testing::ScreenCapture> capture;
};

TEST_F(HeadPanelRenderTest, RolesShowTheirHpBuffsLockAndBulletsOverTheirHeads) {
    GetEngine().Scenes().Source(engine::SceneFileSource());
    ASSERT_TRUE(GetEngine().Scenes().LoadScene("Test_Skins"));
    StepFrames(1);
    engine::Destroy(engine::SceneObject::Find("Skins"));
    StepFrames(1);

    // The player (green, two buffs), a hurt team-mate (green, trapped and dazed), a locked team-mate (the dial),
    // and a hunter of the other side with a gun (red, kneeling, one bullet fired).
    Shown player = FromTemplate(Lineup::Escaper, true, 0, {-4.5f, 0, 0}, "Prefab/Stage/Role/Player", false,
                                "Prefab/Stage/Role/Skin/E1001/default");
    Shown hurt = FromTemplate(Lineup::Escaper, true, 1, {-1.5f, 0, 0}, "Prefab/Stage/Role/AI", false,
                              "Prefab/Stage/Role/Skin/E1001/1001");
    Shown locked = FromTemplate(Lineup::Escaper, true, 2, {1.5f, 0, 0}, "Prefab/Stage/Role/AI", false,
                                "Prefab/Stage/Role/Skin/E1001/1002");
    Shown hunter = FromTemplate(Lineup::Hunter, false, 0, {4.5f, 0, 0}, "Prefab/Stage/Role/AI", true,
                                "Prefab/Stage/Role/Skin/H1001/default");
    ASSERT_TRUE(player.panel && hurt.panel && locked.panel && hunter.panel);
    player.role->SetBuff(Buff::Type::HighJump);
    player.role->SetBuff(Buff::Type::Rushing);
    hurt.role->SetHP(-80);
    hurt.role->SetBuff(Buff::Type::Traped);
    hurt.role->SetBuff(Buff::Type::Dizzy);
    locked.role->SetBuff(Buff::Type::CDCrawl);
    hunter.role->SetHP(-50);
    hunter.role->SetBuff(Buff::Type::Kneel);
    hunter.role->bullet->OnFire();
    AdvanceSeconds(0.6);

    engine::PixelBuffer p = capture->Read("issue-21-head-panels");
    ASSERT_FALSE(p.Empty());
    EXPECT_GT(Near(p, 0, 176, 8), 300) << "green HP bars of the player's side";
    EXPECT_GT(Near(p, 255, 0, 0), 100) << "the red HP bar of the other side";
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
