/*
 * Checks the RPG card from the player's side: a use must show the weapon, raise the animator's
 * Weapon layer and switch the input to its armed state. Player builds the role by hand and hands
 * back its input component, which both tests read after the tap. The failing case uses a weapon
 * skin with no prefab and expects all of these to stay as they were.
 */
#include "game/stage/card/Gun.h"

#include "tests/game/stage/card/CardFixture.h"
#include "game/stage/card/RPG.h"
#include "game/stage/role/input/UIInputCtrler.h"
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvane::PlayStage::testing {
namespace {

class GunTest : public CardFixture {
protected:
    // The player's escaper with the RPG card (cost 80, cooldown 25 s) of skin, and the player's input.
    Built Player(const std::string& skin, Ref<Role::Act::UIInputCtrler>& input) {
        // Holder is not used because it calls OnCreate itself; here isPlayer and the input
        // component have to be in place before that call.
        Built b = BuildRole({0, 0, 0});
        b.role->isPlayer = true;
        input = b.role->Owner().AddComponent<Role::Act::UIInputCtrler>();
        b.role->SetSkin(MakeSkin());
        auto model = std::make_shared<Role::Model>(0, true, Data::Role::Base::CreateSimple(0, "default"),
                                                   Side(Lineup::Escaper), std::vector<CardPtr>{Card("1003", skin)});
        b.role->OnCreate(model);
        stage->ctx.escapers.push_back(b.role);
        StepFrames(1);
        return b;
    }
    static float WeaponLayer(const Built& b) {
        return b.role->anr->GetLayerWeight(b.role->anr->GetLayerIndex("Weapon"));
    }
};

// The first use shows the weapon (and the player's fire buttons); every later use fails and costs nothing.
TEST_F(GunTest, TheRPGCardShowsTheWeaponOnceAndEveryLaterUseFailsFree) {
    Ref<Role::Act::UIInputCtrler> input;
    Built b = Player("1001", input);
    auto card = std::dynamic_pointer_cast<ItemCard::RPG>(CtrlerOf(b, CardType::RPG));
    ASSERT_TRUE(card);
    EXPECT_EQ(b.role->gunCard, card);
    ASSERT_TRUE(card->gunModel);
    ASSERT_TRUE(card->tModel);
    card->OnUITap();
    ASSERT_TRUE(b.role->weapon);
    EXPECT_TRUE(card->isShowWeapon);
    EXPECT_TRUE(input->isWeaponShown());
    EXPECT_FLOAT_EQ(WeaponLayer(b), 1);
    EXPECT_EQ(Coin(b), 120);

    // Just past the 25 s cooldown the card opens again, as 120 coins cover the cost of 80. The
    // second tap therefore reaches the action, and its failure is not that of a closed card.
    Advance(25.1);
    ASSERT_TRUE(card->enable.Value());
    card->OnUITap();
    EXPECT_EQ(Coin(b), 120) << "a later use fails";
    EXPECT_FALSE(card->timer.isRunning());
    EXPECT_TRUE(card->isShowWeapon);
    EXPECT_TRUE(b.role->weapon);
}

TEST_F(GunTest, AWeaponThatCannotBeLoadedFailsTheUseAndShowsNothing) {
    Ref<Role::Act::UIInputCtrler> input;
    Built b = Player("9999", input);
    auto card = CtrlerOf(b, CardType::RPG);
    card->OnUITap();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Load][Error]Prefab/Weapon/RPG/9999/Weapon"));
    EXPECT_FALSE(b.role->weapon);
    // CtrlerOf returns the base type, and isShowWeapon belongs to Gun, hence the cast.
    EXPECT_FALSE(std::static_pointer_cast<ItemCard::Gun>(card)->isShowWeapon);
    EXPECT_FALSE(input->isWeaponShown());
    EXPECT_FLOAT_EQ(WeaponLayer(b), 0);
    EXPECT_EQ(Coin(b), 200);
    EXPECT_FALSE(card->timer.isRunning());
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
