/*
 * Taps cards that work by switching on a buff and reads back the buff, the coins, the cooldown
 * timer and the enable flag. A table drives the first test, which uses each card on a living role
 * and then on a dead one. The second test follows the car card, both to the car it shows and to
 * the state left when that car cannot be loaded.
 */
#include "game/stage/card/BuffCard.h"

#include "tests/game/stage/card/CardFixture.h"
#include "game/stage/buff/BuffType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

using BuffCardTest = CardFixture;

// The cost and cd values repeat the loaded card configuration, so a change there must be made here
// too.
struct BuffCardRow {
    const char* id;
    Orvane::ItemCard::Type card;
    Buff::Type buff;
    int cost;
    float cd;
};
const std::vector<BuffCardRow> kRows = {
    {"1001", Orvane::ItemCard::Type::Rushing, Buff::Type::Rushing, 40, 15},
    {"1004", Orvane::ItemCard::Type::HighJump, Buff::Type::HighJump, 30, 12},
    {"1006", Orvane::ItemCard::Type::Drive, Buff::Type::Drive, 120, 40},
};

// A use sets the card's buff with the card as its argument: on, it costs the card's coins and starts its
// cooldown; refused by the buff rules (a role that has left play takes none), it costs nothing.
TEST_F(BuffCardTest, EachBuffCardSucceedsWhenItsBuffIsOnAndARefusalCostsNothing) {
    for (const BuffCardRow& row : kRows) {
        SCOPED_TRACE(row.id);
        Built b = Holder(Lineup::Escaper, {0, 0, 0}, {Card(row.id)});
        auto card = CtrlerOf(b, row.card);
        ASSERT_TRUE(card);
        card->OnUITap();
        EXPECT_TRUE(b.role->buffs->IsActive(row.buff));
        EXPECT_EQ(Coin(b), 200 - row.cost);
        EXPECT_TRUE(card->timer.isRunning());
        EXPECT_FLOAT_EQ(card->timer.countdown(), row.cd);
        // Rushing leaves 160 coins against a cost of 40, so only the running cooldown can close
        // it; Drive leaves 80 against 120.
        EXPECT_FALSE(card->enable.Value());

        Built gone = Holder(Lineup::Escaper, {4, 0, 0}, {Card(row.id)}, 200, 1);
        // The status changes after the card was made and the 200 coins stay, so the tap passes the
        // enable rule and is refused at the buff.
        gone.role->model->status.Value(Role::Status::Dead);
        auto refused = CtrlerOf(gone, row.card);
        refused->OnUITap();
        EXPECT_FALSE(gone.role->buffs->IsActive(row.buff));
        EXPECT_EQ(Coin(gone), 200);
        EXPECT_FALSE(refused->timer.isRunning());
        EXPECT_TRUE(refused->enable.Value());
    }
}

TEST_F(BuffCardTest, TheDriveCardShowsTheCarAndACarThatCannotBeLoadedFailsTheUse) {
    Built b = Holder(Lineup::Escaper, {0, 0, 0}, {Card("1006")});
    CtrlerOf(b, Orvane::ItemCard::Type::Drive)->OnUITap();
    ASSERT_TRUE(b.role->drive);
    EXPECT_TRUE(b.role->drive->Owner().ActiveSelf());

    // No car prefab exists for skin 9999, so the use must undo what it began before it reports
    // failure.
    Built broken = Holder(Lineup::Escaper, {4, 0, 0}, {Card("1006", "9999")}, 200, 1);
    auto card = CtrlerOf(broken, Orvane::ItemCard::Type::Drive);
    card->OnUITap();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Load][Error]Prefab/Stage/Item/Drive/9999"));
    EXPECT_FALSE(broken.role->buffs->IsActive(Buff::Type::Drive)) << "the buff ends again";
    EXPECT_TRUE(broken.role->meshRoot->Owner().ActiveSelf()) << "the skin shows";
    EXPECT_EQ(Coin(broken), 200);
    EXPECT_FALSE(card->timer.isRunning());
    EXPECT_TRUE(card->enable.Value());
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
