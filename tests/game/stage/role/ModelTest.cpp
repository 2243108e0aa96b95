/*
 * Checks what a role's model holds when it has just been made, and how its gates count the parties
 * that close them. The first tests build models for both sides and read their names and starting
 * values, or expect the constructor to throw. The last one drives a single gate through tables of
 * writes and compares both its state and what its listeners hear.
 */
#include "game/stage/role/Model.h"

#include "tests/game/stage/support/StageFixture.h"

#include <gtest/gtest.h>

namespace Orvane::PlayStage::testing {
namespace {

class ModelTest : public StageFixture {};

TEST_F(ModelTest, IdentityAndTheNamesOfTheReactiveValues) {
    // The identity is made of the side's letter and the index: true gives E and false gives H, so
    // index 2 here makes Role.E2.
    Role::Model e(2, true, nullptr, Side(Lineup::Escaper), {});
    EXPECT_EQ(e.identity, "Role.E2");
    // Each name is the identity with the value's own name after it, except gravity, which has
    // none. The two speeds are formulas, so their name sits on the observable inside.
    const std::pair<std::string, std::string> names[] = {
        {e.hp.name, "Role.E2.hp"},
        {e.coin.name, "Role.E2.coin"},
        {e.lockTime.name, "Role.E2.lockTime"},
        {e.moveSpeed.observable.name, "Role.E2.moveSpeed"},
        {e.jumpSpeed.observable.name, "Role.E2.jumpSpeed"},
        {e.gravity.name, ""},
        {e.enableRead.name, "Role.E2.enableRead"},
        {e.enableMove.name, "Role.E2.enableMove"},
        {e.enableJump.name, "Role.E2.enableJump"},
        {e.enableAttack.name, "Role.E2.enableAttack"},
        {e.isDead.name, "Role.E2.isDead"},
        {e.isExit.name, "Role.E2.isExit"},
        {e.isBeDrag.name, "Role.E2.isBeDrag"},
        {e.isBeLock.name, "Role.E2.isBeLock"},
        {e.isHpZero.name, "Role.E2.isHpZero"},
        {e.status.name, "Role.E2.status"},
        {e.trapCount.name, "Role.E2.trapCount"},
    };
    for (const auto& [actual, expected] : names) EXPECT_EQ(actual, expected);
    EXPECT_EQ(Role::Model(0, false, nullptr, Side(Lineup::Hunter), {}).identity, "Role.H0");
}

TEST_F(ModelTest, StartsWithTheSideDefaults) {
    for (Lineup side : {Lineup::Escaper, Lineup::Hunter}) {
        SCOPED_TRACE(static_cast<int>(side));
        auto m = MakeModel(side);
        EXPECT_EQ(m->hp.Value(), 200);
        EXPECT_EQ(m->maxhp, 200);
        EXPECT_EQ(m->coin.Value(), 200);
        EXPECT_EQ(m->lockTime.Value(), 5);
        EXPECT_EQ(m->moveSpeed.Value(), 4);
        EXPECT_EQ(m->jumpSpeed.Value(), 0.15f);
        EXPECT_EQ(m->gravity.Value(), 0.6f);
        for (const Role::Gate* g : {&m->enableRead, &m->enableMove, &m->enableJump, &m->enableAttack})
            EXPECT_TRUE(g->Value());
        EXPECT_EQ(m->status.Value(), Role::Status::Alive);
        EXPECT_TRUE(m->isAlive());
        EXPECT_FALSE(m->isKnocked());
        EXPECT_EQ(m->trapCount.Value(), 0);
        EXPECT_FALSE(m->isDead.Value() || m->isExit.Value() || m->isHpZero.Value());
    }
}

TEST_F(ModelTest, AModelNeedsItsConfiguration) {
    // The null third argument is accepted by the identity test above, so it is the null side
    // configuration that throws.
    EXPECT_THROW(Role::Model(0, true, nullptr, nullptr, {}), engine::MissingObject);
}

// Closers of one gate, applied in order, and whether it is open after each step.
struct GateStep {
    bool write;  // false closes, true reopens
    bool open;
};

TEST_F(ModelTest, AGateReopensOnlyWhenEveryCloserHasReopenedIt) {
    // In the nested row the number of closers runs 1, 2, 1, 2, 1, 0, and the gate opens at the 0.
    // The last row shows that reopening an open gate isn't saved up: the next close still shuts
    // it.
    const std::vector<std::pair<std::string, std::vector<GateStep>>> table = {
        {"one closer", {{false, false}, {true, true}}},
        {"overlapping", {{false, false}, {false, false}, {true, false}, {true, true}}},
        {"nested in other order",
         {{false, false}, {false, false}, {true, false}, {false, false}, {true, false}, {true, true}}},
        {"opening an open gate", {{true, true}, {false, false}, {true, true}}},
    };
    for (const auto& [name, steps] : table) {
        SCOPED_TRACE(name);
        Role::Gate gate("g");
        std::vector<bool> heard;
        gate.On(IObservable<bool>::Handler([&](bool nv, bool) { heard.push_back(nv); }));
        std::vector<bool> expectedHeard;
        // A new gate is open, so a first write that leaves it open counts as no change.
        bool was = true;
        for (const GateStep& step : steps) {
            gate.Value(step.write);
            EXPECT_EQ(gate.Value(), step.open);
            // The expected notifications follow from the table: the overlapping row makes four
            // writes but changes the value twice, so listeners hear false and then true.
            if (step.open != was) expectedHeard.push_back(step.open);
            was = step.open;
        }
        EXPECT_EQ(heard, expectedHeard) << "listeners hear the changes of the value only";
    }
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
