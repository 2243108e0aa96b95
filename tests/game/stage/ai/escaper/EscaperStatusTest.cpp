// The escaper AI's switches on its role's status: wandering while down, back to the phase's work on standing up
// (leaving the sub level, so that phase changes reach it again), and the end when the role leaves play.
#include "tests/game/stage/ai/escaper/EscaperFixture.h"
#include "game/stage/ai/escaper/Sub_Escape.h"
#include "game/stage/ai/fsm/states/All_RandomMove.h"

#include <gtest/gtest.h>

namespace Orvane::PlayStage::testing {
namespace {

using State = Role::AI::FSM::State;
using Role::Status;

class EscaperStatusTest : public EscaperFixture {
protected:
    void SetUp() override {
        Level();
        e = Escaper({0, 0, -15});
        // A second escaper keeps the match going while the first one is down.
        mate = Escaper({20, 0, -15});
    }
    void KnockDown() { e.role->SetHP(-e.role->model->hp.Value()); }
    void StandUp() { e.role->SetHP(e.role->model->maxhp); }
    // A flight that has just ended: the AI waits (All_Empty) to return to the phase's work.
    void FlightEnded() {
        Ref<RoleBase> far = Hunter({0, 0, 10});
        Begin();
        e.ai()->fsm->ctx->targetRole = far;
        ASSERT_TRUE(e.ai()->CallSubState(State::Sub_Escape));
        e.ai()->OnLoop();  // the flight's step finds the hunter far away
        ASSERT_EQ(Current(e), State::All_Empty);
        ASSERT_TRUE(e.ai()->isSub);
        ASSERT_TRUE(e.ai()->isReturnPending());
    }

    Escaping e, mate;
};

TEST_F(EscaperStatusTest, AKnockedDownEscaperWandersInLegsOfTenEverySecond) {
    Begin();
    KnockDown();
    ASSERT_EQ(e.role->model->status.Value(), Status::Knocked);
    EXPECT_EQ(Current(e), State::All_RandomMove);
    const std::size_t before = e.nav->sent.size();
    RunFor(3.2);
    ASSERT_EQ(e.nav->sent.size() - before, 3u);
    for (std::size_t i = before; i < e.nav->sent.size(); ++i)
        EXPECT_NEAR(Flat(e.nav->sent[i].to, e.nav->sent[i].from), Role::AI::FSM::StateBase::MaxNavRange, 1e-3f);
}

// Every change to a down status starts the wandering again (a new period from the change), from any state.
TEST_F(EscaperStatusTest, EachDownStatusStartsTheWanderingAgainFromAnyState) {
    Begin();
    struct Case {
        State from;
        Status status;
    };
    for (const Case c : {Case{State::Phase_GetKey, Status::Knocked}, Case{State::Sub_Escape, Status::BeDrag},
                         Case{State::All_RandomMove, Status::Locking}, Case{State::Phase_Escape, Status::Knocked},
                         Case{State::All_Empty, Status::BeDrag}}) {
        if (c.status == Status::Knocked) e.role->model->status.Value(Status::Alive);
        ASSERT_TRUE(e.ai()->fsm->ChangeState(c.from));
        RunFor(0.5);
        const std::size_t before = e.nav->sent.size();
        e.role->model->status.Value(c.status);
        EXPECT_EQ(Current(e), State::All_RandomMove) << engine::EnumName(c.from) << " " << engine::EnumName(c.status);
        RunFor(1 - 2 * kDt);
        EXPECT_EQ(e.nav->sent.size(), before) << "the first leg one period after the change";
        RunFor(4 * kDt);
        EXPECT_EQ(e.nav->sent.size(), before + 1) << engine::EnumName(c.from) << " " << engine::EnumName(c.status);
    }
}

TEST_F(EscaperStatusTest, StandingUpTakesTheMainStateOfTheCurrentPhase) {
    Begin();
    ToUnlockDoor();
    KnockDown();
    EXPECT_EQ(Current(e), State::All_RandomMove);
    StandUp();
    ASSERT_EQ(e.role->model->status.Value(), Status::Alive);
    EXPECT_EQ(Current(e), State::Phase_UnlockDoor);
}

// Outside the sub level a phase change is heard whatever the status: a wandering escaper takes the new phase's
// main state.
TEST_F(EscaperStatusTest, APhaseChangeWhileDownTakesTheNewPhasesMainState) {
    Begin();
    KnockDown();
    EXPECT_EQ(Current(e), State::All_RandomMove);
    ToUnlockDoor();
    EXPECT_EQ(Current(e), State::Phase_UnlockDoor);
}

// Knocked down during a flight: standing up leaves the sub level, so the next phase change is heard.
TEST_F(EscaperStatusTest, StandingUpAfterAFlightCutShortLetsPhaseChangesReachTheAiAgain) {
    Ref<RoleBase> hunter = Hunter({3, 0, -15});
    Begin();
    e.role->model->enableMove.Value(false);
    ASSERT_TRUE(RunUntil([&] { return Current(e) == State::Sub_Escape; }, 1));
    ASSERT_TRUE(e.ai()->isSub);
    KnockDown();
    EXPECT_EQ(Current(e), State::All_RandomMove);
    StandUp();
    EXPECT_EQ(Current(e), State::Phase_GetKey);
    EXPECT_FALSE(e.ai()->isSub);
    ToUnlockDoor();
    EXPECT_EQ(Current(e), State::Phase_UnlockDoor);
}

// Standing up while the return from a flight is pending: the return is dropped with the sub level.
TEST_F(EscaperStatusTest, StandingUpCancelsAPendingReturnAndLetsPhaseChangesReachTheAi) {
    FlightEnded();
    KnockDown();
    EXPECT_EQ(Current(e), State::All_RandomMove);
    StandUp();
    EXPECT_EQ(Current(e), State::Phase_GetKey);
    EXPECT_FALSE(e.ai()->isSub);
    EXPECT_FALSE(e.ai()->isReturnPending());
    ToUnlockDoor();
    EXPECT_EQ(Current(e), State::Phase_UnlockDoor);
    // Nothing falls due later to switch it again.
    e.role->model->enableMove.Value(false);
    RunFor(3.5);
    EXPECT_EQ(Current(e), State::Phase_UnlockDoor);
}

// Down while the return is pending, the escaper wanders until the return falls due, then takes the phase's main
// state although still down; its next status change applies as usual.
TEST_F(EscaperStatusTest, KnockedDownWhileAReturnIsPendingItWandersUntilTheReturnFallsDue) {
    FlightEnded();
    KnockDown();
    EXPECT_EQ(Current(e), State::All_RandomMove);
    ASSERT_TRUE(RunUntil([&] { return Current(e) != State::All_RandomMove; }, 3 + kDt));
    EXPECT_EQ(Current(e), State::Phase_GetKey);
    EXPECT_FALSE(e.ai()->isSub);
    e.role->model->status.Value(Status::BeDrag);
    EXPECT_EQ(Current(e), State::All_RandomMove);
}

TEST_F(EscaperStatusTest, DyingEndsTheAiAndNothingOfItRunsAfterwards) {
    FlightEnded();  // a return pending
    const std::size_t before = e.nav->sent.size();
    e.role->OnKill();
    EXPECT_TRUE(e.ai()->isEnded());
    EXPECT_EQ(Current(e), State::All_Empty);
    EXPECT_EQ(e.role->unlockCtrler, nullptr);
    RunFor(4);
    EXPECT_EQ(e.nav->sent.size(), before);
    EXPECT_EQ(Current(e), State::All_Empty);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
