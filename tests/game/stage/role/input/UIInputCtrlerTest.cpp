#include "game/stage/role/input/UIInputCtrler.h"

#include "tests/game/stage/support/ControlsFixture.h"
#include "game/stage/card/Gun.h"
#include "game/stage/role/BulletCtrler.h"
#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace Orvane::PlayStage::testing {
namespace {

using engine::Vector2;
using Role::Act::UIInputCtrler;

class UIInputCtrlerTest : public ControlsFixture {
protected:
    UIInputCtrlerTest() { Floor(); }

    // The player's role of a side, bound to a fresh control set as its set-up binds it, standing after its first
    // frames; the joystick is set up.
    Ref<UIInputCtrler> Player(Lineup side) {
        ic = MakeControls();
        b = BuildRole<UIInputCtrler>();
        b.role->isPlayer = true;
        b.role->OnCreate(MakeModel(side));
        ui = RefCast<UIInputCtrler>(b.input);
        ui->SetIc(ic);
        StepFrames(1);
        for (int i = 0; i < 30 && !b.role->jumpCtrler->canJump(); ++i) StepFrames(1);
        EXPECT_TRUE(ic->joystickA->isSetUp());
        return ui;
    }
    std::map<std::string, bool> Buttons() const {
        return {{"jump", Shown(*ic->jumpBtn)},   {"fire", Shown(*ic->fireBtn)},       {"load", Shown(*ic->loadBtn)},
                {"drive", Shown(*ic->driveBtn)}, {"release", Shown(*ic->releaseBtn)}, {"trap", Shown(*ic->trapBtn)},
                {"dress", Shown(*ic->dressBtn)}};
    }
    Vector3 At() const { return b.role->GetTransform().Position(); }
    engine::EventSystem& Events() { return *engine::EventSystem::Current(); }

    Ref<InputCollect> ic;
    Built b;
    Ref<UIInputCtrler> ui;
};

struct SideCase {
    Lineup side;
    std::map<std::string, bool> shown;
};
class UIInputCtrlerSideTest : public UIInputCtrlerTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(UIInputCtrlerSideTest, EachSideSeesOnlyItsButtons) {
    Player(GetParam().side);
    EXPECT_EQ(Buttons(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Sides, UIInputCtrlerSideTest,
                         ::testing::Values(SideCase{Lineup::Escaper,
                                                    {{"jump", true},
                                                     {"fire", false},
                                                     {"load", false},
                                                     {"drive", false},
                                                     {"release", false},
                                                     {"trap", false},
                                                     {"dress", false}}},
                                           SideCase{Lineup::Hunter,
                                                    {{"jump", false},
                                                     {"fire", true},
                                                     {"load", false},
                                                     {"drive", false},
                                                     {"release", false},
                                                     {"trap", false},
                                                     {"dress", false}}}),
                         [](const auto& info) {
                             return std::string(info.param.side == Lineup::Hunter ? "Hunter" : "Escaper");
                         });

TEST_F(UIInputCtrlerTest, TheHuntersTrapButtonShowsItsCountOnlyWhileThereIsOne) {
    Player(Lineup::Hunter);
    EXPECT_EQ(ic->trapCountTxt->text, "0");
    EXPECT_FALSE(Shown(*ic->trapBtn));
    b.role->PickTrap();
    b.role->PickTrap();
    EXPECT_EQ(ic->trapCountTxt->text, "2");
    EXPECT_TRUE(Shown(*ic->trapBtn));
    Tap("trapBtn");
    EXPECT_EQ(b.role->model->trapCount.Value(), 1);
    Tap("trapBtn");
    EXPECT_EQ(ic->trapCountTxt->text, "0");
    EXPECT_FALSE(Shown(*ic->trapBtn));
}

TEST_F(UIInputCtrlerTest, ShownButtonsFollowTheRoleWeaponDragsAndDisguise) {
    Player(Lineup::Escaper);
    ui->ShowWeapon(true);
    EXPECT_TRUE(Shown(*ic->fireBtn));
    EXPECT_TRUE(Shown(*ic->loadBtn)) << "an escaper loads by hand";
    ui->ShowReleaseDrag(true);
    EXPECT_TRUE(Shown(*ic->releaseBtn));
    Tap("releaseBtn");
    EXPECT_FALSE(Shown(*ic->releaseBtn));
    auto icon = std::make_shared<engine::Sprite>();
    ui->ShowDressItem(icon);
    EXPECT_TRUE(Shown(*ic->dressBtn));
    EXPECT_EQ(ic->dressIcon->sprite, icon);
    Tap("dressBtn");  // nothing held: the use succeeds
    EXPECT_FALSE(Shown(*ic->dressBtn));
    ui->ShowWeapon(false);
    EXPECT_FALSE(Shown(*ic->fireBtn));
    EXPECT_FALSE(Shown(*ic->loadBtn));
}

TEST_F(UIInputCtrlerTest, TheJoystickSteersAtFullSpeedWhateverItsDeflectionAndTheReleaseStops) {
    Player(Lineup::Escaper);
    const Vector2 press{300, 280};
    const float steps[] = {5, 200};  // a touch and beyond the ring
    float distances[2];
    for (int i = 0; i < 2; ++i) {
        const Vector3 from = At();
        Events().PointerDown(press);
        Events().PointerMove(press + Vector2{steps[i], 0});
        Events().ProcessInput();
        EXPECT_TRUE(ui->isMoving());
        StepFrames(15);
        distances[i] = At().x - from.x;
        EXPECT_NEAR(At().z, from.z, 1e-3f) << "along the stick only";
        Events().PointerUp(press + Vector2{steps[i], 0});
        Events().ProcessInput();
        EXPECT_FALSE(ui->isMoving());
        const Vector3 stopped = At();
        StepFrames(5);
        EXPECT_NEAR(At().x, stopped.x, 1e-3f) << "the release stops it";
    }
    EXPECT_GT(distances[0], 0.5f);
    EXPECT_NEAR(distances[0], distances[1], 1e-3f) << "the stick decides the direction only";
}

TEST_F(UIInputCtrlerTest, TheJumpAndFireButtonsRaiseTheirHandlers) {
    Player(Lineup::Escaper);
    Tap("jumpBtn");
    EXPECT_TRUE(b.role->jumpCtrler->isJumping());
    std::vector<std::pair<float, float>> shots;
    Role::Act::AttakeInputHandler shot = [&shots](float x, float z) { shots.emplace_back(x, z); };
    ui->ListenAttake(true, shot);
    ui->ShowWeapon(true);
    Tap("fireBtn");
    EXPECT_EQ(shots, (std::vector<std::pair<float, float>>{{0, 0}}));
}

TEST_F(UIInputCtrlerTest, TheFireButtonShowsTheMagazineTimerOfARoleWithAGun) {
    ic = MakeControls();
    b = BuildRole<UIInputCtrler>();
    b.role->isPlayer = true;
    b.role->OnCreate(MakeModel(Lineup::Hunter));
    b.role->gunCard = std::make_shared<ItemCard::Gun>();
    RefCast<UIInputCtrler>(b.input)->SetIc(ic);
    ASSERT_TRUE(ic->fireBtn->cdTimer);
    EXPECT_EQ(ic->fireBtn->cdTimer->followedCount(), 1u);
    b.role->bullet->timer.Set(2, true);
    EXPECT_TRUE(Shown(*ic->fireBtn->cdTimer));
}

TEST_F(UIInputCtrlerTest, ADestroyedControllerLeavesTheHud) {
    Player(Lineup::Escaper);
    engine::Destroy(Ref<engine::SceneObject>(b.role->Owner()));
    StepFrames(1);
    EXPECT_EQ(ic->joystickA->onMove.Count() + ic->joystickA->onMoveStart.Count() + ic->joystickA->onMoveEnd.Count(),
              0u);
    EXPECT_EQ(ic->releaseBtn->onClick.Count() + ic->dressBtn->onClick.Count() + ic->trapBtn->onClick.Count(), 0u);
    Events().Drag({300, 280}, {400, 280});
    Tap("jumpBtn");
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
