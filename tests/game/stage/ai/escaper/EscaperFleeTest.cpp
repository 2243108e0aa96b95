// The escaper's flight from hunters in the play level: when it starts and ends, whom it flees from, where each leg
// goes, the fall-back legs at a wall, and the jumps and cards it uses on the way.
#include "tests/game/stage/ai/escaper/EscaperFixture.h"
#include "game/stage/ai/escaper/Sub_Escape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>

namespace Orvane::PlayStage::testing {
namespace {

using Role::AI::Escaper::States::Sub_Escape;
using State = Role::AI::FSM::State;

class EscaperFleeTest : public EscaperFixture {
protected:
    void SetUp() override { Level(); }

    // Degrees between two horizontal directions.
    static float AngleOf(Vector3 a, Vector3 b) {
        a.y = b.y = 0;
        const float c = Vector3::Dot(a.normalized(), b.normalized());
        return std::acos(std::clamp(c, -1.0f, 1.0f)) * 180 / std::numbers::pi_v<float>;
    }

    // Puts the AI into its flight from hunter as a main-state step does, with the role held where it stands, and
    // runs steps of the flight directly (no time passes, nobody moves).
    Sub_Escape& Flee(const Escaping& e, const Ref<RoleBase>& hunter) {
        e.role->model->enableMove.Value(false);
        e.ai()->fsm->ctx->targetRole = hunter;
        EXPECT_TRUE(e.ai()->CallSubState(State::Sub_Escape));
        return *StateOf<Sub_Escape>(e);
    }
    static void Steps(const Escaping& e, int n) {
        for (int i = 0; i < n; ++i) e.ai()->OnLoop();
    }
};

// A timeline of the AI's states, one entry per change, with the time of the change.
struct Change {
    State state;
    double at;
};

TEST_F(EscaperFleeTest, AHunterWithinSevenStartsAFlightThatLastsUntilItIsMoreThanFiveAwayThenTheWorkResumes) {
    Escaping e = Escaper({0, 0, -15});
    Ref<RoleBase> hunter = Hunter({3, 0, -15});
    Begin();
    // Held until the flight starts, so that the hunter is still 3 away when it does.
    e.role->model->enableMove.Value(false);
    std::vector<Change> changes{{Current(e), 0}};
    double t = 0;
    float apartAtEnd = -1;
    std::size_t fleeLegs = 0;
    while (t < 15 && changes.size() < 4) {
        const std::size_t before = e.nav->sent.size();
        StepFrames(1);
        t += kDt;
        if (Current(e) == State::Sub_Escape) {
            fleeLegs += e.nav->sent.size() - before;
            EXPECT_EQ(e.ai()->fsm->ctx->targetRole, hunter);
            EXPECT_TRUE(e.ai()->isSub);
        }
        if (Current(e) != changes.back().state) {
            if (Current(e) == State::Sub_Escape) e.role->model->enableMove.Value(true);
            changes.push_back({Current(e), t});
            if (Current(e) == State::All_Empty) apartAtEnd = Flat(e.at(), hunter->GetTransform().Position());
        }
    }
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].state, State::Phase_GetKey);
    EXPECT_EQ(changes[1].state, State::Sub_Escape);
    EXPECT_GE(changes[1].at, 0.5 - kDt) << "at the first step of the key phase";
    EXPECT_LE(changes[1].at, 0.75 + kDt) << "at the first step of the key phase";
    EXPECT_GT(fleeLegs, 0u);
    EXPECT_EQ(changes[2].state, State::All_Empty) << "waiting to return";
    EXPECT_GT(apartAtEnd, Sub_Escape::kResumeRange);
    EXPECT_FALSE(e.ai()->fsm->ctx->targetRole);
    EXPECT_EQ(changes[3].state, State::Phase_GetKey);
    EXPECT_GE(changes[3].at - changes[2].at, 1 - kDt);
    EXPECT_LE(changes[3].at - changes[2].at, 3 + kDt);
    EXPECT_FALSE(e.ai()->isSub);
}

TEST_F(EscaperFleeTest, AHunterSixAwayStartsAFlightWhoseFirstStepEndsItWithoutSendingTheRoleAnywhere) {
    Escaping e = Escaper({0, 0, -15});
    Ref<RoleBase> hunter = Hunter({6, 0, -15});
    Begin();
    e.role->model->enableMove.Value(false);  // it stays 6 away
    ASSERT_TRUE(RunUntil([&] { return Current(e) == State::Sub_Escape; }, 1));
    const std::size_t sent = e.nav->sent.size();
    RunFor(0.25 - 2 * kDt);
    EXPECT_EQ(Current(e), State::Sub_Escape) << "its first step comes one period after its start";
    ASSERT_TRUE(RunUntil([&] { return Current(e) != State::Sub_Escape; }, 4 * kDt));
    EXPECT_EQ(Current(e), State::All_Empty);
    EXPECT_EQ(e.nav->sent.size(), sent);
    EXPECT_TRUE(e.ai()->isSub) << "until the return";
    ASSERT_TRUE(RunUntil([&] { return Current(e) != State::All_Empty; }, 3 + kDt));
    EXPECT_EQ(Current(e), State::Phase_GetKey);
    EXPECT_FALSE(e.ai()->isSub);
}

TEST_F(EscaperFleeTest, OfTwoHuntersNearByTheLaterOfTheStagesArrayIsFledFromForTheWholeFlight) {
    Escaping e = Escaper({0, 0, -8});
    Ref<RoleBase> first = Hunter({3, 0, -8});
    Ref<RoleBase> second = Hunter({-3, 0, -8});
    Begin();
    ASSERT_TRUE(RunUntil([&] { return Current(e) == State::Sub_Escape; }, 1));
    for (int frame = 0; frame < 300 && Current(e) == State::Sub_Escape; ++frame) {
        ASSERT_EQ(e.ai()->fsm->ctx->targetRole, second);
        StepFrames(1);
    }
    ASSERT_EQ(Current(e), State::All_Empty);
    EXPECT_GT(Flat(e.at(), second->GetTransform().Position()), Sub_Escape::kResumeRange);
}

// Where the legs go: a hunter 3 units away in each direction, 200 steps each.
struct LegCase {
    const char* name;
    Vector3 toHunter;
};

void PrintTo(const LegCase& c, std::ostream* os) { *os << c.name; }

class EscaperFleeLegTest : public EscaperFleeTest, public ::testing::WithParamInterface<LegCase> {};

TEST_P(EscaperFleeLegTest, LegsRunTenUnitsStraightAwayFromTheHunterScatteredByUpToFive) {
    const Vector3 at{0, 0, -6};
    Escaping e = Escaper(at);
    Ref<RoleBase> hunter = Hunter(at + GetParam().toHunter * 3);
    Begin();
    Flee(e, hunter);
    const Vector3 pf = e.at(), pt = hunter->GetTransform().Position();
    const std::size_t before = e.nav->sent.size();
    constexpr int kSteps = 200;
    Steps(e, kSteps);
    ASSERT_EQ(Current(e), State::Sub_Escape);
    int straight = 0, sent = 0;
    for (std::size_t i = before; i < e.nav->sent.size(); ++i, ++sent) {
        const Vector3 to = e.nav->sent[i].to;
        const float length = Flat(to, pf);
        EXPECT_LE(length, 10 + 5 + 1.01f) << "a leg of 10, scattered by 5, snapped within 1";
        if (length >= 4 && AngleOf(to - pf, pf - pt) <= 37) ++straight;
    }
    EXPECT_GE(sent, kSteps * 9 / 10);
    EXPECT_GE(straight, kSteps * 3 / 4) << "away from the hunter but for the dodges and the fall-backs";
}

INSTANTIATE_TEST_SUITE_P(Directions, EscaperFleeLegTest,
                         ::testing::Values(LegCase{"North", {0, 0, 1}}, LegCase{"East", {1, 0, 0}},
                                           LegCase{"South", {0, 0, -1}}, LegCase{"West", {-1, 0, 0}},
                                           LegCase{"NorthEast", Vector3{1, 0, 1}.normalized()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EscaperFleeTest, WithItsBackToTheOuterWallTheRoleTakesALegOfTenInARandomDirectionInstead) {
    // Straight away from the hunter lies outside the level, more than the sampling reach from the mesh.
    Escaping e = Escaper({-28.5f, 0, -8});
    Ref<RoleBase> hunter = Hunter({-25.5f, 0, -8});
    Begin();
    Flee(e, hunter);
    const Vector3 pf = e.at();
    const std::size_t before = e.nav->sent.size();
    constexpr int kSteps = 100;
    Steps(e, kSteps);
    ASSERT_GE(e.nav->sent.size() - before, std::size_t{kSteps * 9 / 10});
    int ring = 0;
    float minZ = 1e9f, maxZ = -1e9f;
    for (std::size_t i = before; i < e.nav->sent.size(); ++i) {
        const Vector3 to = e.nav->sent[i].to;
        EXPECT_GT(to.x, -30.5f) << "inside the level";
        // The dodges (one step in twenty) aim elsewhere; every other leg is one of the fall-backs.
        if (std::abs(Flat(to, pf) - 10) <= 1.01f) ++ring;
        minZ = std::min(minZ, to.z);
        maxZ = std::max(maxZ, to.z);
    }
    EXPECT_GE(ring, kSteps * 85 / 100);
    EXPECT_GT(maxZ - minZ, 10) << "in random directions";
}

TEST_F(EscaperFleeTest, AJumpComesAtAboutOneStepInTwenty) {
    Escaping e = Escaper({0, 0, -7});
    Ref<RoleBase> hunter = Hunter({0, 0, -10});
    Begin();
    int jumps = 0;
    e.nav->onJumpStart.Add([&jumps] { ++jumps; });
    Flee(e, hunter);
    Steps(e, 400);
    EXPECT_GE(jumps, 8);
    EXPECT_LE(jumps, 40);
}

TEST_F(EscaperFleeTest, TheFlightTakesTheCubeRushingAndMedicalBoxCardsInThatOrderAndUsesOnlyThose) {
    Escaping e =
        Escaper({0, 0, -7}, {Card("1002"), Card("1005"), Card("1001"), Card("1007"), Card("1004"), Card("1003")});
    Ref<RoleBase> hunter = Hunter({0, 0, -10});
    Begin();
    const auto ctrler = [&](CardType type) {
        for (const auto& [kind, c] : e.role->cards)
            if (kind == type) return c;
        return std::shared_ptr<ItemCard::Base>();
    };
    Sub_Escape& flee = Flee(e, hunter);
    ASSERT_EQ(flee.cards.size(), 3u);
    EXPECT_EQ(flee.cards[0], ctrler(CardType::Cube));
    EXPECT_EQ(flee.cards[1], ctrler(CardType::Rushing));
    EXPECT_EQ(flee.cards[2], ctrler(CardType::MedicalBox));
    Steps(e, 300);
    // The cube and the dash were used (their cooldowns run); the medical box found nobody hurt; the rest never.
    EXPECT_TRUE(ctrler(CardType::Cube)->timer.isRunning());
    EXPECT_TRUE(ctrler(CardType::Rushing)->timer.isRunning());
    for (CardType unused : {CardType::Grenade, CardType::HighJump, CardType::RPG, CardType::MedicalBox}) {
        EXPECT_FALSE(ctrler(unused)->timer.isRunning()) << engine::EnumName(unused);
        EXPECT_TRUE(ctrler(unused)->enable.Value()) << engine::EnumName(unused);
    }
    EXPECT_FALSE(e.role->weapon) << "the gun card was never used";
}

TEST_F(EscaperFleeTest, AnEscaperWithNoneOfTheFlightsCardsNeverUsesACardWhileFleeing) {
    Escaping e = Escaper({0, 0, -7}, {Card("1002"), Card("1004")}, 500);
    Ref<RoleBase> hunter = Hunter({0, 0, -10});
    Begin();
    Sub_Escape& flee = Flee(e, hunter);
    EXPECT_TRUE(flee.cards.empty());
    Steps(e, 300);
    EXPECT_EQ(e.role->model->coin.Value(), 500);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
