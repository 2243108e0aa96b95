#include "tests/game/stage/hud/HudFixture.h"
#include "game/stage/buff/BuffBase.h"
#include "game/stage/hud/BulletPanel.h"
#include "game/stage/mono/Drive.h"
#include "framework/app/widgets/CameraAlignment.h"
#include "engine/core/SceneObject.h"
#include "engine/core/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvane::PlayStage::testing {
namespace {

using Buff::Type;
using engine::Quaternion;

class HeadPanelTest : public HudFixture {
protected:
    static int ShownHp(const Shown& s) { return std::stoi(s.panel->hpTxt->text); }
    static float Bar(const Shown& s) { return s.panel->hpSld->Value(); }
    static engine::Color Fill(const Shown& s) {
        return s.panel->hpSld->fillRect->Owner().GetComponent<engine::Image>()->color;
    }
};

TEST_F(HeadPanelTest, TheHpFillIsGreenOnThePlayersSideAndRedOnTheOther) {
    struct Row {
        const char* name;
        const char* path;
        Lineup side;
        bool withPlayer;
        engine::Color fill;
    };
    const engine::Color green(0, 176 / 255.0f, 8 / 255.0f, 1);
    const engine::Color red(1, 0, 0, 1);
    const Row rows[] = {
        {"the player's own role", "Prefab/Stage/Role/Player", Lineup::Escaper, true, green},
        {"an escaper team-mate", "Prefab/Stage/Role/AI", Lineup::Escaper, true, green},
        {"a hunter team-mate", "Prefab/Stage/Role/AI", Lineup::Hunter, true, green},
        {"an escaper of the other side", "Prefab/Stage/Role/AI", Lineup::Escaper, false, red},
        {"a hunter of the other side", "Prefab/Stage/Role/AI", Lineup::Hunter, false, red},
    };
    float x = -6;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Shown s = FromTemplate(row.side, row.withPlayer, 1, {x += 2, 0, 0}, row.path);
        ASSERT_TRUE(s.panel);
        const engine::Color c = Fill(s);
        EXPECT_FLOAT_EQ(c.r, row.fill.r);
        EXPECT_FLOAT_EQ(c.g, row.fill.g);
        EXPECT_FLOAT_EQ(c.b, row.fill.b);
        EXPECT_FLOAT_EQ(c.a, 1);
    }
}

TEST_F(HeadPanelTest, AnHpChangeShowsTheOldValueThenCountsToTheNewOneInHalfASecond) {
    Shown s = FromTemplate(Lineup::Escaper);
    ASSERT_TRUE(s.panel);
    const int max = s.model->maxhp;
    ASSERT_EQ(max, 200);
    EXPECT_EQ(s.panel->hpTxt->text, "200") << "the current HP at once";
    EXPECT_FLOAT_EQ(Bar(s), 1);

    s.role->SetHP(-50);
    EXPECT_EQ(ShownHp(s), 200) << "the old value first";
    EXPECT_FLOAT_EQ(Bar(s), 1);
    AdvanceSeconds(0.2);
    EXPECT_GT(ShownHp(s), 150);
    EXPECT_LT(ShownHp(s), 200);
    EXPECT_FLOAT_EQ(Bar(s), ShownHp(s) / 200.0f) << "the bar goes with the number";
    EXPECT_TRUE(s.panel->isCounting());
    AdvanceSeconds(0.3);
    EXPECT_EQ(ShownHp(s), 150) << "the count has ended 0.5 s after the change";
    EXPECT_FLOAT_EQ(Bar(s), 0.75f);
    StepFrames(1);
    EXPECT_FALSE(s.panel->isCounting());

    // A second hit during a count starts again from its own old value.
    s.role->SetHP(-50);
    AdvanceSeconds(0.2);
    ASSERT_GT(ShownHp(s), 100);
    s.role->SetHP(-20);
    EXPECT_EQ(ShownHp(s), 100) << "the model's old value, not the number the first count had reached";
    AdvanceSeconds(0.2);
    EXPECT_GT(ShownHp(s), 80);
    EXPECT_LT(ShownHp(s), 100);
    AdvanceSeconds(0.3);
    EXPECT_EQ(ShownHp(s), 80);
    EXPECT_FLOAT_EQ(Bar(s), 0.4f);

    // Healing counts up the same way.
    s.role->SetHP(120);
    EXPECT_EQ(ShownHp(s), 80);
    AdvanceSeconds(0.5);
    EXPECT_EQ(ShownHp(s), 200);
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(HeadPanelTest, ThePanelFacesTheStageCameraAlsoWhileItsRoleRidesATurningCar) {
    Ref<engine::SceneObject> cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->GetTransform().Position({0, 9, -9});
    cameraObject->GetTransform().Rotation(Quaternion::Euler(45, 0, 0));
    Ref<engine::Camera> camera = cameraObject->AddComponent<engine::Camera>();
    const Quaternion tilt = Quaternion::Euler(45, 0, 0);

    Shown driver = FromTemplate(Lineup::Escaper, true, 0, {0, 0, 0});
    Shown rider = FromTemplate(Lineup::Escaper, true, 1, {-3, 0, 0});
    ASSERT_TRUE(driver.panel && rider.panel);
    for (const Shown* s : {&driver, &rider})
        EXPECT_LT(Quaternion::Angle(s->panel->GetTransform().Rotation(), tilt), 0.05f) << "tilted by its set-up";

    // A car on the driver's body, as its template makes it.
    Ref<engine::SceneObject> car = engine::SceneObject::Create("Car", driver.role->body);
    Ref<Mono::Drive> drive = car->AddComponent<Mono::Drive>();
    drive->loadRoot = Ref<engine::Transform>(
        engine::SceneObject::Create("LoadRoot", Ref<engine::Transform>(car->GetTransform()))->GetTransform());
    car->SetActive(false);
    driver.role->drive = drive;
    ASSERT_TRUE(driver.role->SetBuff(Type::Drive));
    driver.role->OnDriveLoad(*rider.role);
    ASSERT_EQ(driver.role->draveLoadingCount(), 1);
    ASSERT_TRUE(rider.panel->Owner().GetComponent<CameraAlignment>());

    for (float yaw : {90.0f, 200.0f, 315.0f}) {
        SCOPED_TRACE("car yaw " + std::to_string(yaw));
        driver.role->body->Rotation(Quaternion::Euler(0, yaw, 0));
        StepFrames(1);
        EXPECT_LT(Quaternion::Angle(rider.panel->GetTransform().Rotation(), camera->GetTransform().Rotation()), 0.05f);
    }

    // Off the car (the drive ends): the panel sits on its role as its set-up left it, not twisted by the car.
    driver.role->SetBuffOff(Type::Drive);
    StepFrames(1);
    EXPECT_FALSE(rider.panel->Owner().GetComponent<CameraAlignment>());
    EXPECT_LT(Quaternion::Angle(rider.panel->GetTransform().LocalRotation(), tilt), 0.05f);
    EXPECT_LT(Quaternion::Angle(rider.panel->GetTransform().Rotation(), tilt), 0.05f);
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(HeadPanelTest, TheLockDisguiseCarAndMagazineBarsFollowTheirTimers) {
    Shown s = FromTemplate(Lineup::Hunter, true, 0, {0, 0, 0}, "Prefab/Stage/Role/AI", true);
    ASSERT_TRUE(s.panel);
    struct Row {
        const char* name;
        Ref<CDTimerItem> bar;
    };
    const Row bars[] = {{"lock", s.panel->lockCdBar},
                        {"disguise", s.panel->dressCdBar},
                        {"car", s.panel->driveCdBar},
                        {"magazine", s.panel->bulletPanel->cdTimer}};
    for (const Row& row : bars) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(row.bar);
        EXPECT_FALSE(row.bar->Owner().ActiveSelf()) << "hidden while idle";
        EXPECT_EQ(row.bar->followedCount(), 1u);
    }
    Ref<engine::SceneObject> disguise = engine::SceneObject::Create("Disguise");
    ASSERT_TRUE(s.role->SetBuff(Type::Dress, disguise));
    EXPECT_TRUE(s.panel->dressCdBar->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(s.panel->dressCdBar->totle, 30);
    ASSERT_TRUE(s.role->bullet->OnFire());
    EXPECT_TRUE(s.panel->bulletPanel->cdTimer->Owner().ActiveSelf());
    AdvanceSeconds(1.1);
    EXPECT_FALSE(s.panel->bulletPanel->cdTimer->Owner().ActiveSelf()) << "the next shot is ready";
    s.role->SetBuffOff(Type::Dress);
    EXPECT_FALSE(s.panel->dressCdBar->Owner().ActiveSelf());

    Shown e = FromTemplate(Lineup::Escaper, true, 1, {4, 0, 0});
    ASSERT_TRUE(e.role->SetBuff(Type::Drive));
    EXPECT_TRUE(e.panel->driveCdBar->Owner().ActiveSelf());
    e.role->SetBuffOff(Type::Drive);
    EXPECT_FALSE(e.panel->driveCdBar->Owner().ActiveSelf());
    ASSERT_TRUE(e.role->SetBuff(Type::CDCrawl));
    EXPECT_TRUE(e.panel->lockCdBar->Owner().ActiveSelf());
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// After the panel is gone, its role's HP, buffs and magazine change with nothing reaching the panel: a handler
// left behind would be called on a destroyed component (logged, or thrown out of the buff's timer start).
TEST_F(HeadPanelTest, NothingReachesAPanelThatIsGone) {
    Shown s = FromTemplate(Lineup::Escaper, true, 0, {0, 0, 0}, "Prefab/Stage/Role/AI", true);
    ASSERT_TRUE(s.panel);
    s.role->SetHP(-50);
    ASSERT_TRUE(s.role->SetBuff(Type::HighJump));  // an icon showing, following its duration
    StepFrames(1);
    ASSERT_EQ(Icons(s).size(), 1u);
    engine::Destroy(Ref<engine::SceneObject>(s.panel->Owner()));
    StepFrames(1);
    ASSERT_FALSE(s.panel);

    s.role->SetHP(-30);
    s.role->SetHP(20);
    ASSERT_TRUE(s.role->SetBuff(Type::HighJump));  // a restart of the duration the icon followed
    ASSERT_TRUE(s.role->SetBuff(Type::Rushing));
    s.role->SetBuffOff(Type::HighJump);
    // Bars that never showed (they never woke) and the magazine's row, never shown for an escaper.
    ASSERT_TRUE(s.role->SetBuff(Type::Dress, engine::SceneObject::Create("Disguise")));
    ASSERT_TRUE(s.role->SetBuff(Type::Drive));
    s.role->SetBuffOff(Type::Drive);
    s.role->bullet->SetBullet(1);
    ASSERT_TRUE(s.role->bullet->OnFire());
    AdvanceSeconds(6);
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// The other way round: the role goes while its panel stays (here the role component alone), then what the role
// left behind (its model) changes, and then the panel goes too.
TEST_F(HeadPanelTest, APanelWhoseRoleIsGoneFollowsNothingAndGoesQuietly) {
    Shown s = FromTemplate(Lineup::Escaper);
    ASSERT_TRUE(s.panel);
    s.role->SetHP(-50);
    ASSERT_TRUE(s.role->SetBuff(Type::Rushing));
    StepFrames(1);
    engine::Destroy(Ref<engine::Component>(s.role));
    StepFrames(1);
    ASSERT_FALSE(s.role);
    ASSERT_TRUE(s.panel);
    EXPECT_FALSE(s.panel->isCounting()) << "the count ends with the role";
    const std::string shown = s.panel->hpTxt->text;

    s.model->hp.Value(10);
    AdvanceSeconds(1);
    EXPECT_EQ(s.panel->hpTxt->text, shown);
    engine::Destroy(Ref<engine::SceneObject>(s.panel->Owner()));
    StepFrames(1);
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// A whole role going, panel and all, with a count running and icons showing: every part lets go of the others
// in whatever order they are destroyed (the sanitizer build reads freed memory here if one does not).
TEST_F(HeadPanelTest, ARoleGoingWithItsPanelLeavesNothingBehind) {
    for (Type shown : {Type::Rushing, Type::Traped, Type::Kneel}) {
        SCOPED_TRACE(engine::EnumName(shown));
        Shown s = FromTemplate(shown == Type::Kneel ? Lineup::Hunter : Lineup::Escaper);
        ASSERT_TRUE(s.panel);
        s.role->SetHP(-20);
        ASSERT_TRUE(s.role->SetBuff(shown));
        StepFrames(1);
        engine::Destroy(Ref<engine::SceneObject>(s.role->Owner()));
        StepFrames(1);
        s.model->hp.Value(5);
        AdvanceSeconds(1);
    }
    EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
