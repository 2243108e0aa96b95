// What the player sees of the play level as the opening hands over (Start): drawn through OpenGL in a hidden
// window at 1334 x 750, the player's role from its template at the escapers' point in the middle of the stage
// camera's view, and the mini-map in its frame at the top left with the level's plan and marks.
// ORVANE_SCREENSHOT_DIR=DIR writes the frame as DIR/Stage_001_Start.png.
#include "tests/engine/render/ScreenCapture.h"
#include "tests/engine/render/VirtualDisplay.h"
#include "tests/game/stage/level/LevelFixture.h"
#include "game/stage/stage/Stage.h"
#include "framework/core/res/ResMgr.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvane::PlayStage::testing {
namespace {

constexpr int kWidth = 1334;
constexpr int kHeight = 750;

class LevelRenderTest : public LevelFixture {
protected:
    void SetUp() override {
        std::string reason;
        if (!engine::testing::VirtualDisplay::Ensure(reason)) GTEST_SKIP() << reason;
        // Before the level, so that its pictures are read with their pixels.
        capture = std::make_unique<engine::testing::ScreenCapture>(GetEngine(), kWidth, kHeight);
        ASSERT_TRUE(LoadLevel());
    }
    void TearDown() override { capture.reset(); }

    // A role from its template with a skin, set up as the match build sets it up.
    Ref<RoleBase> Role(const char* path, const char* skin, Vector3 at, Lineup side, bool player) {
        Ref<engine::SceneObject> go = MgrBase::ResMgr::LoadInstan(path);
        Ref<engine::SceneObject> look = MgrBase::ResMgr::LoadInstan(skin);
        EXPECT_TRUE(go && look) << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
        if (!go || !look) return {};
        go->GetTransform().Position(at);
        Ref<RoleBase> role = go->GetComponent<RoleBase>();
        role->isPlayer = player;
        role->SetSkin(Ref<engine::Transform>(look->GetTransform()));
        role->OnCreate(MakeModel(side, 0, player));
        return role;
    }

    // Pixels within a rectangle (x, y from the bottom left) whose colour passes test.
    template <class Test>
    static int Count(const engine::PixelBuffer& p, int x0, int y0, int x1, int y1, Test test) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(p.At(x, y)) ? 1 : 0;
        return n;
    }

    std::unique_ptr<engine::testing::ScreenCapture> capture;
};

TEST_F(LevelRenderTest, AtStartThePlayerStandsInTheMiddleOfTheViewAndTheMiniMapShowsTheLevel) {
    Ref<Stage> stage = Stage::Instance();
    ASSERT_TRUE(stage);
    Ref<RoleBase> player = Role("Prefab/Stage/Role/Player", "Prefab/Stage/Role/Skin/E1001/default",
                                stage->escaperPoint->Position(), Lineup::Escaper, true);
    Ref<RoleBase> hunter = Role("Prefab/Stage/Role/AI", "Prefab/Stage/Role/Skin/H1001/default",
                                stage->hunterPoint->Position(), Lineup::Hunter, false);
    ASSERT_TRUE(player && hunter);
    Context ctx;
    ctx.escapers = {player};
    ctx.hunters = {hunter};
    ctx.player = player;
    stage->Init(ctx);
    bool started = false;
    Stage::On(Stage::Event::Start, Stage::Action([&started] { started = true; }));
    for (int i = 0; i < 200 && !started; ++i) StepFrames(1);
    ASSERT_TRUE(started);
    StepFrames(2);
    const engine::PixelBuffer p = capture->Read("Stage_001_Start");
    ASSERT_EQ(p.width, kWidth);

    // The escaper's blue torso just above the middle of the screen, where the camera looks at the player's feet.
    const auto blue = [](engine::Color32 c) { return c.b > 150 && c.b > c.r + 60 && c.b > c.g + 30; };
    EXPECT_GT(Count(p, kWidth / 2 - 40, kHeight / 2, kWidth / 2 + 40, kHeight / 2 + 120, blue), 200);
    // The mini-map's frame (16, 516, 240 x 160): the plan's floor, the exit zone's green and the key boxes' gold;
    // outside the frame, the stage camera's floor.
    ASSERT_TRUE(stage->mapCamera->Owner().ActiveSelf()) << "the map camera is on from Start";
    const auto gold = [](engine::Color32 c) { return c.r > 200 && c.g > 150 && c.g < 220 && c.b < 90; };
    const auto green = [](engine::Color32 c) { return c.g > 170 && c.r < 160 && c.b < 160; };
    EXPECT_GT(Count(p, 16, 516, 256, 676, gold), 30);
    EXPECT_GT(Count(p, 16, 516, 256, 676, green), 200);
    EXPECT_EQ(Count(p, 300, 516, 540, 676, gold), 0);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
