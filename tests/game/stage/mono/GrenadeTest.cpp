/*
 * Throws grenades between roles and checks what the landing does to each side. A throw copies the
 * template, gives it a card model, an owner, a target and a start position, then drops it; after a
 * wait the tests read HP and the Dizzy buff. The harm reaches roles through the effect area
 * spawned at the landing, so a template without one lands with no HP lost and an error logged.
 */
#include "game/stage/mono/Grenade.h"

#include "tests/game/stage/support/ItemsFixture.h"
#include "framework/core/res/ResMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvane::PlayStage::testing {
namespace {

using Buff::Type;

class GrenadeTest : public ItemsFixture {
protected:
    // The grenade template: an area of r 2.0 where it lands.
    Ref<Mono::Grenade> Template(bool withEffect = true) {
        Ref<Mono::Grenade> g = NewTemplate("Grenade")->AddComponent<Mono::Grenade>();
        if (withEffect) g->effectPfb = AreaTemplate(2.0f, "GrenadeBoom");
        return g;
    }
    static std::shared_ptr<Model::ItemCard::Grenade> Card(int damage = 33, float dizzyTime = 3) {
        auto config = std::make_shared<Config::ItemCard::Grenade>();
        config->damage = damage;
        config->dizzyTime = dizzyTime;
        auto model = std::make_shared<Model::ItemCard::Grenade>();
        model->tConfig = config;
        return model;
    }
    // Thrown as the card throws it; frames until it has landed and its area has met the roles.
    Ref<Mono::Grenade> Throw(const Ref<Mono::Grenade>& pfb, const Built& thrower, const Built& target,
                             std::shared_ptr<Model::ItemCard::Grenade> card) {
        Ref<Mono::Grenade> g = MgrBase::ResMgr::Instan(pfb);
        // The card model and the chained settings go in before Drop, which sets the throw going.
        g->model = std::move(card);
        g->SetOwner(thrower.role).SetTarget(target.role).SetPos(thrower.role->GetTransform().Position()).Drop();
        return g;
    }
    void Land() { AdvanceSeconds(1.2); }
};

struct GrenadeCase {
    std::string name;
    Lineup thrower;
    // 0 leaves the target at the HP it was made with.
    int targetHp;
    int targetAfter;  // -1: its HP less the damage
    bool dizzy;
};

TEST_F(GrenadeTest, ItHurtsTheOtherSideInItsAreaAndMakesThoseStillStandingDizzyAndSparesTheThrowersSide) {
    const GrenadeCase cases[] = {
        {"an escaper's grenade on a hunter at full HP", Lineup::Escaper, 0, -1, true},
        {"an escaper's grenade on a hunter at 40", Lineup::Escaper, 40, 7, true},
        {"an escaper's grenade on a hunter at 33", Lineup::Escaper, 33, 0, false},
        {"a hunter's grenade on an escaper", Lineup::Hunter, 100, 67, true},
    };
    const Ref<Mono::Grenade> pfb = Template();
    float x = -24;
    int index = 0;
    for (const GrenadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Lineup other = c.thrower == Lineup::Escaper ? Lineup::Hunter : Lineup::Escaper;
        // Escapers take a fresh index from one counter across the cases, hunters use 0: the first
        // case gives thrower 0 and mates 1 and 2, the second starts at 3.
        Built thrower = MakeRole({x, 0, -6}, c.thrower, c.thrower == Lineup::Escaper ? index++ : 0);
        Built target = MakeRole({x, 0, 6}, other, other == Lineup::Escaper ? index++ : 0);
        // Two of the thrower's side beside the target, inside the area.
        Built mate1 = MakeRole({x + 1, 0, 6}, c.thrower, c.thrower == Lineup::Escaper ? index++ : 0);
        // About 1.12 m from the target, the root of 1 + 0.25, so within the 2 m radius.
        Built mate2 = MakeRole({x - 1, 0, 6.5f}, c.thrower, c.thrower == Lineup::Escaper ? index++ : 0);
        if (c.targetHp > 0) SetHpTo(target, c.targetHp);
        const int before = Hp(target);
        // Read from one mate and used for both, as neither has had its HP changed.
        const int mateHp = Hp(mate1);
        Ref<Mono::Grenade> g = Throw(pfb, thrower, target, Card());
        Land();
        EXPECT_FALSE(g) << "the grenade goes";
        // 40 - 33 leaves 7 and the target turns dizzy; 33 - 33 leaves 0, and a target brought to 0
        // gets no dizziness.
        EXPECT_EQ(Hp(target), c.targetAfter < 0 ? before - 33 : c.targetAfter);
        EXPECT_EQ(Active(target, Type::Dizzy), c.dizzy);
        for (const Built* mate : {&mate1, &mate2}) {
            EXPECT_EQ(Hp(*mate), mateHp);
            EXPECT_FALSE(Active(*mate, Type::Dizzy));
        }
        EXPECT_EQ(Hp(thrower), thrower.role->model->maxhp);
        AdvanceSeconds(3);
        x += 12;
    }
    EXPECT_EQ(Failures(), 0u);
}

TEST_F(GrenadeTest, TheCardsNumbersAreTheOnesUsed) {
    Built e = Escaper({0, 0, -6});
    Built h = Hunter({0, 0, 6});
    const int before = Hp(h);
    // 50 differs from the default 33, so a fixed damage figure in the grenade would show here.
    Throw(Template(), e, h, Card(50, 2));
    Land();
    EXPECT_EQ(Hp(h), before - 50);
    EXPECT_TRUE(Active(h, Type::Dizzy));
}

TEST_F(GrenadeTest, AMissingEffectTemplateLogsTheLandingAndTheGrenadeStillGoes) {
    Built e = Escaper({0, 0, -6});
    Built h = Hunter({0, 0, 6});
    const int before = Hp(h);
    Ref<Mono::Grenade> g = Throw(Template(false), e, h, Card());
    Land();
    EXPECT_FALSE(g);
    EXPECT_EQ(Hp(h), before);
    // The count has to hold before the first entry is read, as an empty list has none.
    ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error)[0],
              "[Grenade] [Grenade(Clone)] has no effect template, landing without an area");
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
