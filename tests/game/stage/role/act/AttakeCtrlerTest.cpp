/*
 * Checks what an attack does to a role: a shot along the body, one bullet less, an animator
 * trigger, and a recoil that slides the role back and holds the move gate shut for half a second.
 * Attacks come in through the input's onAttake event, and outcomes are read from the weapon's
 * recorded shots, the magazine, the gate and the position. The gate counts its holds, so closers()
 * is checked where more than one could pile up. A second fixture covers mounting and removing the
 * weapon itself.
 */
#include "game/stage/role/act/AttakeCtrler.h"

#include "tests/game/stage/support/GunFixture.h"
#include "game/screens/RegisterGameTypes.h"
#include "engine/res/Resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Orvane::PlayStage::testing {
namespace {

class AttakeCtrlerTest : public GunFixture {
protected:
    // A role facing +x, so a recoil slides it towards -x.
    Armed FacingEast(Lineup side, int cd = 1, int reloadTime = 3, bool withCard = true) {
        Armed a = ArmedRole(side, cd, reloadTime, {0, 0, 0}, withCard);
        a.role->body->Forward({1, 0, 0});
        return a;
    }
    static float X(const Built& b) { return b.role->GetTransform().Position().x; }
    static void Attack(const Built& b) { b.input->onAttake.Raise(0.0f, 0.0f); }
    static bool MoveOpen(const Built& b) { return b.role->model->enableMove.Value(); }
};

TEST_F(AttakeCtrlerTest, AnAttackFiresAlongTheBodyAndRecoilsHalfAUnitInHalfASecond) {
    Armed a = FacingEast(Lineup::Hunter);
    a.role->SetSkin(MakeSkin(false));
    ASSERT_TRUE(a.role->atkCtrler);
    const float x0 = X(a);
    Attack(a);
    ASSERT_EQ(a.weapon->shots.size(), 1u);
    EXPECT_NEAR(a.weapon->shots[0].x, 1, 1e-5);
    EXPECT_NEAR(a.weapon->shots[0].z, 0, 1e-5);
    EXPECT_EQ(a.magazine().bullet.Value(), 3);
    EXPECT_TRUE(a.role->anr->GetTrigger("Attake"));
    EXPECT_FALSE(MoveOpen(a)) << "the recoil closes the move gate";
    // At 0.45 s the recoil of 0.5 s is still on and the role is about 0.45 units back, past the
    // 0.35 asked for; 0.1 s later, at 0.55 s, it is over.
    AdvanceSeconds(0.45);
    EXPECT_FALSE(MoveOpen(a));
    EXPECT_LT(X(a), x0 - 0.35f) << "sliding backwards at 1 unit a second";
    AdvanceSeconds(0.1);
    EXPECT_TRUE(MoveOpen(a));
    const float slid = x0 - X(a);
    EXPECT_NEAR(slid, 0.5f, 0.05f);
    EXPECT_NEAR(a.role->GetTransform().Position().z, 0, 1e-4) << "straight back";
    AdvanceSeconds(0.5);
    EXPECT_NEAR(x0 - X(a), slid, 1e-5) << "the slide stopped with the recoil";
}

TEST_F(AttakeCtrlerTest, ARefusedAttackFiresNothingPlaysNothingAndDoesNotRecoil) {
    struct Case {
        const char* name;
        bool withCard;
        int bullets;
        bool cooling;     // one attack first, and its recoil over
        bool weaponGone;  // the weapon object destroyed
    };
    const Case cases[] = {
        {"without a gun card", false, 4, false, false},
        {"with an empty magazine", true, 0, false, false},
        {"while the cooldown runs", true, 4, true, false},
        {"after the weapon was destroyed", true, 4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Armed a = FacingEast(Lineup::Hunter, 2, 3, c.withCard);
        a.role->SetSkin(MakeSkin(false));
        a.magazine().SetBullet(c.bullets);
        if (c.cooling) {
            Attack(a);
            // 0.6 s outlasts the 0.5 s recoil but not the cooldown of 2, so only the cooldown can
            // refuse the next attack. Trigger and shots are then wiped, as the first attack
            // succeeded and would spoil the checks.
            AdvanceSeconds(0.6);
            a.role->anr->ResetTrigger("Attake");
            a.weapon->shots.clear();
        }
        if (c.weaponGone) {
            engine::Destroy(Ref<engine::SceneObject>(a.weapon->Owner()));
            StepFrames(1);
        }
        // Taken after the set-up, as the cooling case has already used one of its 4 bullets and
        // stands at 3.
        const int bullets = a.magazine().bullet.Value();
        const float x = X(a);
        Attack(a);
        // The recorded shots belong to the weapon, so they cannot be read once it is destroyed.
        if (!c.weaponGone) EXPECT_TRUE(a.weapon->shots.empty());
        EXPECT_EQ(a.magazine().bullet.Value(), bullets);
        EXPECT_FALSE(a.role->anr->GetTrigger("Attake"));
        EXPECT_TRUE(MoveOpen(a));
        EXPECT_EQ(a.role->model->enableMove.closers(), 0);
        StepFrames(3);
        EXPECT_FLOAT_EQ(X(a), x);
        EXPECT_EQ(Failures(), 0u) << ::testing::PrintToString(log.Texts(engine::LogLevel::Exception));
        if (c.weaponGone) EXPECT_FALSE(a.role->weapon) << "the destroyed weapon is forgotten";
        // Switched off because the next case builds its role at the same spot.
        a.role->Owner().SetActive(false);
    }
}

TEST_F(AttakeCtrlerTest, ASecondAttackRestartsTheSlideAndTheFirstTimeOutStillEndsIt) {
    Armed a = FacingEast(Lineup::Hunter, 0, 3);  // no cooldown between shots
    const float x0 = X(a);
    Attack(a);
    AdvanceSeconds(0.3);
    Attack(a);
    ASSERT_EQ(a.weapon->shots.size(), 2u);
    EXPECT_EQ(a.role->model->enableMove.closers(), 1) << "one recoil holds the gate once";
    // Now 0.3 + 0.25 = 0.55 s after the first attack but only 0.25 s after the second: the gate is
    // open because the second attack did not start a new half second. The slide therefore still
    // totals about 0.5 units.
    AdvanceSeconds(0.25);
    EXPECT_TRUE(MoveOpen(a)) << "0.5 s after the first attack";
    const float slid = x0 - X(a);
    EXPECT_NEAR(slid, 0.5f, 0.07f);
    AdvanceSeconds(0.5);
    EXPECT_TRUE(MoveOpen(a));
    EXPECT_EQ(a.role->model->enableMove.closers(), 0);
    EXPECT_NEAR(x0 - X(a), slid, 1e-5);
}

TEST_F(AttakeCtrlerTest, TheRecoilGivesBackOnlyItsOwnHoldOnTheMoveGate) {
    Armed a = FacingEast(Lineup::Hunter, 0, 3);
    Attack(a);
    // Value(false) adds a hold and Value(true) takes one away, so there are two holds now. When
    // the recoil ends one must remain, and only the matching Value(true) opens the gate.
    a.role->model->enableMove.Value(false);  // another effect closes the gate during the recoil
    AdvanceSeconds(0.3);
    Attack(a);
    AdvanceSeconds(1);
    EXPECT_FALSE(MoveOpen(a)) << "the other effect still holds it";
    EXPECT_EQ(a.role->model->enableMove.closers(), 1);
    a.role->model->enableMove.Value(true);
    EXPECT_TRUE(MoveOpen(a));
}

TEST_F(AttakeCtrlerTest, AnAttackIsHeardOnlyWhileTheAttackGateIsOpen) {
    Armed a = FacingEast(Lineup::Hunter);
    a.role->model->enableAttack.Value(false);
    Attack(a);
    EXPECT_TRUE(a.weapon->shots.empty());
    EXPECT_EQ(a.magazine().bullet.Value(), 4);
    // An attack made while the gate is shut is not kept for later: after reopening, one raise
    // gives one shot, not two.
    a.role->model->enableAttack.Value(true);
    Attack(a);
    EXPECT_EQ(a.weapon->shots.size(), 1u);
}

// The weapon mount: a removed weapon is forgotten at once, so showing it again mounts a new one.
class WeaponMountTest : public GunFixture {
protected:
    WeaponMountTest() {
        engine::Resources::Root(engine::Resources::DefaultRoot());
        RegisterGameTypes(engine::ClassRegistry::Global());  // the weapon template names the game's classes
    }
};

TEST_F(WeaponMountTest, ARemovedWeaponIsForgottenAtOnceAndShownAgainAsANewOne) {
    Built b = BuildRole();
    b.role->SetSkin(MakeSkin());
    b.role->OnCreate(MakeModel(Lineup::Escaper));
    b.role->ShowWeapon(true, "RPG", "1001");
    const Ref<Mono::Weapon> first = b.role->weapon;
    ASSERT_TRUE(first) << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
    b.role->ShowWeapon(false, "RPG", "1001");
    EXPECT_FALSE(b.role->weapon) << "forgotten in the same frame, before its object goes";
    b.role->ShowWeapon(true, "RPG", "1001");
    const Ref<Mono::Weapon> second = b.role->weapon;
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // The removed object goes only when the frame is stepped, with the second weapon already
    // mounted; its going must not clear the role's reference to the new one.
    StepFrames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(b.role->weapon) << "the weapon shown again outlives the removal of the first";
    EXPECT_EQ(b.role->weaponRoot->ChildCount(), 1u);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
