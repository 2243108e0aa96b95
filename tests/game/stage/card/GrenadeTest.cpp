#include "game/stage/card/Grenade.h"

#include "tests/game/stage/card/CardFixture.h"
#include "game/stage/card/MedicalBox.h"
#include "game/stage/mono/Grenade.h"
#include "game/stage/mono/MedicalBox.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

// The first T at the scene's root; none when there is none.
template <class T>
Ref<T> Thrown() {
    for (const Ref<engine::SceneObject>& root : engine::Engine::Current().Scenes().ActiveScene().RootObjects())
        if (Ref<T> found = root->GetComponent<T>()) return found;
    return {};
}

class ThrowTest : public CardFixture {
protected:
    // How a candidate stands: its distance from the holder along x, its HP and whether it left play.
    struct Mate {
        float x;
        int hp;
        enum { InPlay, Dead, Exited } state = InPlay;
    };
    // Roles of side at the given places (index from 1), set as told.
    std::vector<Built> Place(Lineup side, const std::vector<Mate>& mates) {
        std::vector<Built> made;
        int index = 1;
        for (const Mate& m : mates) {
            Built b = Holder(side, {m.x, 0, 0}, {}, 0, index++);
            if (m.hp > 100)
                b.role->model->hp.Value(m.hp);  // above the side's maximum: as a stronger role would stand
            else
                SetHpTo(b, m.hp);
            if (m.state == Mate::Dead) b.role->OnKill();
            if (m.state == Mate::Exited) b.role->OnExit();
            made.push_back(b);
        }
        return made;
    }
};

// The grenade's target among the other side: in reach (squared distance at most 90), HP above 0, in play; the
// least HP, the later one on a tie.
TEST_F(ThrowTest, TheGrenadeAimsAtTheWeakestEnemyInReachThatIsStillInPlay) {
    struct Case {
        const char* what;
        std::vector<Mate> enemies;
        std::optional<std::size_t> target;  // index into enemies; none: no target
    };
    const std::vector<Case> cases = {
        {"nobody in reach", {{9.49f, 50}, {-12, 10}}, std::nullopt},
        {"just in reach", {{9.48f, 50}}, 0},
        {"the least HP", {{3, 100}, {-4, 60}, {5, 80}}, 1},
        {"a tie: the later one", {{3, 100}, {-3, 100}}, 1},
        {"knocked down enemies are skipped", {{3, 0}, {-3, 90}}, 1},
        {"only knocked down enemies", {{3, 0}}, std::nullopt},
        {"a dead enemy is skipped", {{3, 20, Mate::Dead}, {-3, 90}}, 1},
        {"an exited enemy is skipped", {{3, 20, Mate::Exited}, {-3, 90}}, 1},
        {"only enemies out of play", {{3, 20, Mate::Dead}, {-3, 40, Mate::Exited}}, std::nullopt},
        {"HP above 1024 is a candidate", {{3, 2000}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Built hunter = Holder(Lineup::Hunter, {0, 0, 0}, {});
        std::vector<Built> escapers = Place(Lineup::Escaper, c.enemies);
        std::vector<Ref<RoleBase>> list = {hunter.role};  // the holder is never its own target
        for (const Built& e : escapers) list.push_back(e.role);
        const Ref<RoleBase> target = ItemCard::Grenade::PickTarget(*hunter.role, list);
        if (c.target)
            EXPECT_EQ(target, escapers[*c.target].role);
        else
            EXPECT_FALSE(target);
        for (const Ref<engine::SceneObject>& root : engine::Engine::Current().Scenes().ActiveScene().RootObjects())
            if (root->GetComponent<RoleBase>()) engine::Destroy(root);
        stage->ctx = {};
        StepFrames(1);
    }
}

// The medical box's target on the holder's own side (the holder included): in reach and in play, the least HP
// (a knocked down team-mate at 0 first), the later one on a tie; a dead team-mate never.
TEST_F(ThrowTest, TheMedicalBoxAimsAtTheWeakestTeamMateInReachAndNeverAtADeadOne) {
    struct Case {
        const char* what;
        int holderHp;
        std::vector<Mate> mates;
        std::optional<std::size_t> target;  // index into mates; none: the holder
    };
    const std::vector<Case> cases = {
        {"everyone at full HP: the last one", 100, {{3, 100}, {-3, 100}}, 1},
        {"the least HP", 100, {{3, 70}, {-3, 40}, {4, 90}}, 1},
        {"a knocked down team-mate first", 100, {{3, 40}, {-3, 0}}, 1},
        {"a dead team-mate never", 100, {{3, 0, Mate::Dead}, {-3, 60}}, 1},
        {"an exited team-mate never", 100, {{3, 30, Mate::Exited}}, std::nullopt},
        {"out of reach", 100, {{9.49f, 10}}, std::nullopt},
        {"the holder is the weakest", 30, {{3, 60}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Built holder = Holder(Lineup::Escaper, {0, 0, 0}, {});
        SetHpTo(holder, c.holderHp);
        std::vector<Built> mates = Place(Lineup::Escaper, c.mates);
        const Ref<RoleBase> target = ItemCard::MedicalBox::PickTarget(*holder.role, stage->ctx.escapers);
        EXPECT_EQ(target, c.target ? mates[*c.target].role : holder.role);
        for (const Ref<engine::SceneObject>& root : engine::Engine::Current().Scenes().ActiveScene().RootObjects())
            if (root->GetComponent<RoleBase>()) engine::Destroy(root);
        stage->ctx = {};
        StepFrames(1);
    }
}

TEST_F(ThrowTest, AGrenadeIsThrownFromTheHolderAtItsTargetAndLandsOnIt) {
    Built escaper = Holder(Lineup::Escaper, {0, 0, 0}, {Card("1002")});
    Built hunter = Holder(Lineup::Hunter, {4, 0, 3}, {});
    auto card = std::dynamic_pointer_cast<ItemCard::Grenade>(CtrlerOf(escaper, CardType::Grenade));
    ASSERT_TRUE(card);
    card->OnUITap();
    Ref<Mono::Grenade> grenade = Thrown<Mono::Grenade>();
    ASSERT_TRUE(grenade);
    EXPECT_EQ(grenade->model, card->tModel);
    EXPECT_EQ(grenade->owner, escaper.role);
    EXPECT_EQ(grenade->target, hunter.role);
    EXPECT_TRUE(grenade->isDropping());
    EXPECT_EQ(Coin(escaper), 140);
    EXPECT_TRUE(card->timer.isRunning());
    Advance(1.2);
    EXPECT_EQ(Hp(hunter), hunter.role->model->maxhp - 33);
    EXPECT_TRUE(hunter.role->buffs->IsActive(Buff::Type::Dizzy));
}

TEST_F(ThrowTest, AMedicalBoxIsThrownAtAHurtTeamMateAndHealsIt) {
    Built holder = Holder(Lineup::Escaper, {0, 0, 0}, {Card("1005")});
    Built mate = Holder(Lineup::Escaper, {2, 0, 2}, {}, 0, 1);
    SetHpTo(mate, 0);
    auto card = std::dynamic_pointer_cast<ItemCard::MedicalBox>(CtrlerOf(holder, CardType::MedicalBox));
    card->OnUITap();
    Ref<Mono::MedicalBox> box = Thrown<Mono::MedicalBox>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->model, card->tModel);
    EXPECT_EQ(box->target, mate.role);
    EXPECT_EQ(Coin(holder), 130);
    Advance(1.2);
    EXPECT_EQ(Hp(mate), 100) << "revived with the card's recovery";
}

// A use without a target, with its target at full HP, or with a template that cannot be loaded fails: no coins,
// no cooldown, nothing thrown (a missing template is logged with its path).
TEST_F(ThrowTest, AThrowWithoutATargetOrItsTemplateFailsFree) {
    struct Case {
        const char* what;
        const char* id;
        const char* skin;
        Vector3 other;       // where the other role stands
        const char* logged;  // the load error, or null
    };
    const std::vector<Case> cases = {
        {"grenade, no enemy in reach", "1002", "1001", {20, 0, 0}, nullptr},
        {"grenade, no template", "1002", "9999", {2, 0, 0}, "[Load][Error]Prefab/Stage/Item/Grenade/9999"},
        {"medical box, all at full HP", "1005", "1001", {2, 0, 0}, nullptr},
        {"medical box, no template", "1005", "9999", {2, 0, 0}, "[Load][Error]Prefab/Stage/Item/MedicalBox/9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        Built holder = Holder(Lineup::Escaper, {0, 0, 0}, {Card(c.id, c.skin)});
        Built hunter = Holder(Lineup::Hunter, c.other, {});
        Built mate = Holder(Lineup::Escaper, c.other, {}, 0, 1);
        if (c.logged) SetHpTo(mate, 50);
        auto card = CtrlerOf(holder, Config::ItemCard::Base::Dict().at(c.id)->type == "Grenade" ? CardType::Grenade
                                                                                                : CardType::MedicalBox);
        card->OnUITap();
        EXPECT_EQ(Coin(holder), 200);
        EXPECT_FALSE(card->timer.isRunning());
        EXPECT_TRUE(card->enable.Value());
        EXPECT_FALSE(Thrown<Mono::Grenade>());
        EXPECT_FALSE(Thrown<Mono::MedicalBox>());
        if (c.logged) EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        for (const Ref<engine::SceneObject>& root : engine::Engine::Current().Scenes().ActiveScene().RootObjects())
            if (root->GetComponent<RoleBase>()) engine::Destroy(root);
        stage->ctx = {};
        StepFrames(1);
    }
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
