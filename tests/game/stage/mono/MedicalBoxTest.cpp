/*
 * Throws medical boxes by hand and checks whom the landing area heals, revives or frees. Roles are
 * first brought into a known state with SetHpTo and SetBuff, then the box is dropped and 1.2 s are
 * stepped for its flight and area. Both tests place the roles by their distance to the target,
 * with 2.5 m as the area's reach.
 */
#include "game/stage/mono/MedicalBox.h"

#include "tests/game/stage/support/ItemsFixture.h"
#include "framework/core/res/ResMgr.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvane::PlayStage::testing {
namespace {

using Buff::Type;

class MedicalBoxTest : public ItemsFixture {
protected:
    // The medical box template: an area of r 2.5 where it lands.
    Ref<Mono::MedicalBox> Template() {
        Ref<Mono::MedicalBox> m = NewTemplate("MedicalBox")->AddComponent<Mono::MedicalBox>();
        m->effectPfb = AreaTemplate(2.5f, "MedicalArea");
        return m;
    }
    static std::shared_ptr<Model::ItemCard::MedicalBox> Card(int recovery = 100) {
        auto config = std::make_shared<Config::ItemCard::MedicalBox>();
        config->recovery = recovery;
        auto model = std::make_shared<Model::ItemCard::MedicalBox>();
        model->tConfig = config;
        return model;
    }
    Ref<Mono::MedicalBox> Throw(const Built& thrower, const Built& target) {
        Ref<Mono::MedicalBox> m = MgrBase::ResMgr::Instan(Template());
        m->model = Card();
        m->SetOwner(thrower.role).SetTarget(target.role).SetPos(thrower.role->GetTransform().Position()).Drop();
        return m;
    }
};

TEST_F(MedicalBoxTest, ItRevivesAKnockedTeamMateHealsTheThrowersSideAndFreesItOfTrapsAndDizzinessOnly) {
    Built thrower = Escaper({0, 0, -6}, 0);
    Built knocked = Escaper({0, 0, 6}, 1);
    Built held = Escaper({1, 0, 6.5f}, 2);
    // Stands 1 m from the target and so inside the area; being left alone must come from its side,
    // not its distance.
    Built h = Hunter({-1, 0, 6});
    SetHpTo(knocked, 0);
    ASSERT_TRUE(knocked.role->model->isHpZero.Value());
    SetHpTo(held, 60);
    ASSERT_TRUE(held.role->SetBuff(Type::Traped));
    // Three seconds outlast the 1.2 s wait, so the buff missing afterwards is the box's doing; the
    // hunter's equal one is still running then.
    ASSERT_TRUE(held.role->SetBuff(Type::Dizzy, 3.0f));
    ASSERT_TRUE(Active(held, Type::Traped) && Active(held, Type::Dizzy));
    SetHpTo(h, 100);
    ASSERT_TRUE(h.role->SetBuff(Type::Dizzy, 3.0f));
    Ref<Mono::MedicalBox> m = Throw(thrower, knocked);
    AdvanceSeconds(1.2);
    EXPECT_FALSE(m) << "the box goes";
    EXPECT_EQ(Hp(knocked), 100) << "revived with the recovery";
    EXPECT_FALSE(knocked.role->model->isHpZero.Value());
    EXPECT_EQ(knocked.role->model->status.Value(), Role::Status::Alive);
    // 60 + 100 of recovery, counted in full because it does not pass the maximum.
    EXPECT_EQ(Hp(held), 160);
    EXPECT_FALSE(Active(held, Type::Traped));
    EXPECT_FALSE(Active(held, Type::Dizzy));
    EXPECT_EQ(Hp(h), 100) << "the other side is untouched";
    EXPECT_TRUE(Active(h, Type::Dizzy));
    EXPECT_EQ(Hp(thrower), thrower.role->model->maxhp) << "out of the area";
    EXPECT_EQ(Failures(), 0u);
}

TEST_F(MedicalBoxTest, TheThrowerCaughtInItsOwnAreaIsHealedUpToItsMaximum) {
    Built thrower = Escaper({0, 0, 0}, 0);
    // About 1.41 m from the thrower, so an area of 2.5 m landing here takes in both.
    Built mate = Escaper({1, 0, 1}, 1);
    SetHpTo(thrower, 50);
    SetHpTo(mate, 150);
    Throw(thrower, mate);
    AdvanceSeconds(1.2);
    EXPECT_EQ(Hp(thrower), 150);
    // 150 + 100 would be 250, and the sum stops at maxhp.
    EXPECT_EQ(Hp(mate), mate.role->model->maxhp) << "capped";
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
