// The hunter's machine: its states and their rates, the main state of each phase, and the order in which the
// target check calls the sub-states.
#include "game/stage/ai/hunter/AI.h"

#include "tests/game/stage/ai/hunter/HunterFixture.h"
#include "game/stage/ai/hunter/states/Sub_Drag.h"
#include "game/stage/stage/Phase.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Orvane::PlayStage::testing {
namespace {

using Role::AI::Hunter::States::Sub_Drag;

class HunterAITest : public HunterFixture {
protected:
    HunterAITest() { UseFloor(); }
};

struct RateCase {
    State state;
    float low, high;  // seconds between steps, drawn at each start
};

class HunterAIRateTest : public HunterAITest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(HunterAIRateTest, EachStartOfTheStateDrawsItsRateAndRunsTheLoopAtIt) {
    const RateCase c = GetParam();
    const Built hunter = Hunter({0, 0, 0});
    HunterAI& ai = StartHunter(hunter);
    std::set<float> rates;
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(ai.fsm->ChangeState(c.state));
        const float rate = ai.fsm->Current()->refreshRate;
        EXPECT_GE(rate, c.low);
        EXPECT_LE(rate, c.high);
        EXPECT_FLOAT_EQ(ai.timer->loopTime(), rate);
        rates.insert(rate);
    }
    EXPECT_EQ(rates.size() > 1, c.low < c.high) << "a range is drawn anew at each start";
}

INSTANTIATE_TEST_SUITE_P(States, HunterAIRateTest,
                         ::testing::Values(RateCase{State::Phase_GetKey, 0.5f, 1.5f},
                                           RateCase{State::Phase_UnlockDoor, 0.5f, 0.5f},
                                           RateCase{State::Phase_Escape, 0.25f, 0.25f},
                                           RateCase{State::Sub_Hunt, 0.25f, 0.75f}, RateCase{State::Sub_Catch, 1, 1},
                                           RateCase{State::Sub_Drag, 0.75f, 0.75f}),
                         [](const auto& info) { return std::string(engine::EnumName(info.param.state)); });

TEST_F(HunterAITest, EachPhaseStartsItsOwnStateAndTheEscapersSubStateIsNotAHuntersOne) {
    const Built hunter = Hunter({0, 0, 0});
    HunterAI& ai = StartHunter(hunter);
    EXPECT_EQ(ai.CurrentState(), State::Phase_GetKey);
    Stage::model().phase.Value(Phase::UnlockDoor);
    EXPECT_EQ(ai.CurrentState(), State::Phase_UnlockDoor);
    Stage::model().phase.Value(Phase::Escape);
    EXPECT_EQ(ai.CurrentState(), State::Phase_Escape);
    EXPECT_FALSE(ai.CallSubState(State::Sub_Escape));
    EXPECT_FALSE(ai.isSub);
    EXPECT_EQ(ai.CurrentState(), State::Phase_Escape);
    EXPECT_TRUE(ai.fsm->ChangeState(State::All_RandomMove)) << "the common states are there";
}

// A standing escaper comes first: a dragging hunter chases it, still holding the one it drags, and goes back to
// the drag from its first leg once the chase has given it up.
TEST_F(HunterAITest, ADraggingHunterChasesAStandingEscaperAndThenDragsOnFromTheDoor) {
    const Built hunter = Hunter({0, 0, 0});
    const Built caught = Escaper({0, 0, -1});
    const Built runner = Escaper({0, 0, 15});  // out of sight
    Knock(caught);
    hunter.role->SetDrag(*caught.role);
    HunterAI& ai = StartHunter(hunter);
    ai.OnLoop();
    ASSERT_EQ(ai.CurrentState(), State::Sub_Drag);
    Current<Sub_Drag>(ai).subState = Sub_Drag::SubState::ToAreaCenter;

    runner.role->GetTransform().Position({0, 0, 4});
    ai.OnLoop();
    EXPECT_EQ(ai.CurrentState(), State::Sub_Hunt);
    EXPECT_EQ(Ctx(ai).targetRole, runner.role);
    EXPECT_EQ(hunter.role->dragingCount(), 1) << "still holding";
    EXPECT_TRUE(ai.isSub);

    runner.role->GetTransform().Position({0, 0, 12});
    ai.OnLoop();  // given up at more than 5 units
    EXPECT_FALSE(Ctx(ai).targetRole);
    ASSERT_TRUE(RunUntil([&] { return ai.CurrentState() == State::Sub_Drag; }, 3));
    EXPECT_EQ(Current<Sub_Drag>(ai).subState, Sub_Drag::SubState::ToOutDoor);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
