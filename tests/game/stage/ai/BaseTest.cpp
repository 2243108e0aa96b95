// The AI's life and its loop: the first step of a state one period after its start, the two levels with their
// returns, and an end that leaves nothing behind.
#include "tests/game/stage/ai/AIFixture.h"
#include "game/stage/ai/fsm/states/All_RandomMove.h"
#include "game/stage/objects/IUnlockCtrler.h"
#include "framework/core/timer/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

// A frame's length: steps land on the first frame at or after their time.
constexpr double kFrame = 1.0 / 30 + 1e-6;

// Holds one role at the origin and starts no AI for it, so a test can choose the phase first and
// then decide how the AI begins.
class AIBaseTest : public AIFixture {
protected:
    AIBaseTest() { me = Role({0, 0, 0}); }

    // The times of the steps ai made since from, of state.
    static std::vector<double> StepsOf(const TestAI& ai, State state) {
        // Keeps the order in which the steps were noted, so neighbouring entries can be subtracted
        // to get the length of a period.
        std::vector<double> out;
        for (const Step& s : ai.steps)
            if (s.state == state) out.push_back(s.at);
        return out;
    }

    Built me;
};

// One row per phase: the state it should lead to and the bounds of that state's rate, which are
// equal where the rate is fixed.
struct PhaseCase {
    Phase phase;
    State state;
    float low, high;  // the range of the state's rate
};

class AIBasePhaseTest : public AIBaseTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(AIBasePhaseTest, StartEntersThePhaseStateAtOnceAndStepsOnePeriodLaterAtItsRate) {
    const PhaseCase c = GetParam();
    SetPhase(c.phase);
    // Taken before the AI starts, as the first step is measured from here.
    const double t0 = engine::Time::Now();
    auto ai = StartAI(me);
    EXPECT_EQ(ai->CurrentState(), c.state);
    EXPECT_FALSE(ai->isSub);
    // The rate may be drawn from a range, so the value in use is read back and the times below are
    // checked against it.
    const float rate = ai->fsm->Current()->refreshRate;
    EXPECT_GE(rate, c.low);
    EXPECT_LE(rate, c.high);
    EXPECT_FLOAT_EQ(ai->timer->loopTime(), rate);

    // A step can come up to a frame late, so four periods plus 0.1 s are sure to hold three: at a
    // rate of 0.5 that is 2.1 s, while three late steps need about 1.6 s.
    Run(4 * rate + 0.1);
    const std::vector<double> at = StepsOf(*ai, c.state);
    ASSERT_GE(at.size(), 3u);
    // The small tolerance absorbs rounding between the float rate and the double clock; the upper
    // bound allows one frame of delay.
    EXPECT_GE(at[0] - t0, rate - 1e-6);
    EXPECT_LT(at[0] - t0, rate + kFrame);
    for (std::size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], rate - 1e-6) << "step " << i;
        EXPECT_LT(at[i] - at[i - 1], rate + kFrame) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Phases, AIBasePhaseTest,
                         ::testing::Values(PhaseCase{Phase::GetKey, State::Phase_GetKey, 0.5f, 0.75f},
                                           PhaseCase{Phase::UnlockDoor, State::Phase_UnlockDoor, 0.5f, 0.5f},
                                           PhaseCase{Phase::Escape, State::Phase_Escape, 0.25f, 0.25f}),
                         [](const auto& info) { return std::string(engine::EnumName(info.param.phase)); });

TEST_F(AIBaseTest, TheIdleStateNeverStepsAndWanderingStepsEverySecondWithALegOfTen) {
    auto ai = std::make_unique<TestAI>();
    // Init without Start leaves the machine in its idle state, which is what the first half of the
    // test needs.
    ai->Init(stage, me.role, engine::RefCast<Role::Act::NavInputCtrler>(me.input));
    EXPECT_EQ(ai->CurrentState(), State::All_Empty);
    Run(3);
    EXPECT_TRUE(ai->steps.empty());
    EXPECT_TRUE(Spy(me)->sent.empty());

    const Vector3 at = me.role->GetTransform().Position();
    ASSERT_TRUE(ai->fsm->ChangeState(State::All_RandomMove));
    EXPECT_FLOAT_EQ(ai->fsm->Current()->refreshRate, 1);
    // Stops two frames short of the period of 1 s; the next three frames carry the clock one frame
    // past it, so the first destination falls between the two checks.
    Run(1 - 2 * kDt);
    EXPECT_TRUE(Spy(me)->sent.empty()) << "no step before one period";
    Run(3 * kDt);
    ASSERT_EQ(Spy(me)->sent.size(), 1u);
    Run(2);
    ASSERT_EQ(Spy(me)->sent.size(), 3u);
    // The spy notes destinations instead of following them, so the role stays put and each leg can
    // be measured from the same point.
    for (const Vector3& p : Spy(me)->sent) EXPECT_NEAR(Flat(p, at), 10, 1e-3);
}

TEST_F(AIBaseTest, WanderingTurnsHalfwayTowardEachRandomHeading) {
    auto ai = StartAI(me);
    auto& wander = ai->At<FSM::States::All_RandomMove>(State::All_RandomMove);
    wander.incline = {1, 0, 0};
    // Seeding twice with 7 makes OnUpdate draw the same heading as r. This holds as long as that
    // heading is the first random value OnUpdate asks for.
    engine::Random::Seed(7);
    const Vector3 r = FSM::StateBase::RandomV3xz();
    engine::Random::Seed(7);
    wander.OnUpdate();
    // Halfway between the headings, then back to length 1: from (1, 0, 0) with a draw of (0, 0, 1)
    // the mix is (0.5, 0, 0.5), which normalizes to about (0.71, 0, 0.71).
    const Vector3 want = engine::Vector3::Lerp({1, 0, 0}, r, 0.5f).normalized();
    EXPECT_NEAR(wander.incline.x, want.x, 1e-5);
    EXPECT_NEAR(wander.incline.z, want.z, 1e-5);
    EXPECT_NEAR(wander.incline.magnitude(), 1, 1e-5);
}

TEST_F(AIBaseTest, ReenteringTheCurrentStateRestartsItsLoopAtItsRate) {
    SetPhase(Phase::UnlockDoor);
    auto ai = StartAI(me);
    // Stops inside the first period of 0.5 s, so the old loop would fire 0.2 s after the re-entry
    // if it were still running.
    Run(0.3);
    const double again = engine::Time::Now();
    ASSERT_TRUE(ai->fsm->ChangeState(State::Phase_UnlockDoor));
    Run(1.2);
    const std::vector<double> at = StepsOf(*ai, State::Phase_UnlockDoor);
    ASSERT_EQ(at.size(), 2u) << "steps at 0.5 and 1.0 after the re-entry, none at 0.5 after the first start";
    // A loop that had kept its old schedule would give a first step near 0.2 here instead of 0.5.
    EXPECT_NEAR(at[0] - again, 0.5, kFrame);
}

TEST_F(AIBaseTest, AMainStepThatCallsASubStateEntersItInsteadOfItsWorkAndPhasesWaitMeanwhile) {
    SetPhase(Phase::Escape);
    auto ai = StartAI(me);
    // Update_CheckSubState answers with this state at the next main step, which is how a main
    // state asks for a sub-state.
    ai->callSub = State::Sub_Escape;
    Run(0.25 + kDt);
    EXPECT_EQ(ai->CurrentState(), State::Sub_Escape);
    EXPECT_TRUE(ai->isSub);
    EXPECT_TRUE(StepsOf(*ai, State::Phase_Escape).empty()) << "the step that calls does no work of its own";

    SetPhase(Phase::Escape);  // equal: nothing
    // The phase really changes here, unlike in the line before, and the sub-state has to stay in
    // place all the same.
    Stage::model().phase.Value(Phase::UnlockDoor);
    EXPECT_EQ(ai->CurrentState(), State::Sub_Escape) << "phase changes are ignored on the sub level";
    Run(1);
    EXPECT_GE(StepsOf(*ai, State::Sub_Escape).size(), 3u) << "the sub-state steps every 0.25 s";
}

TEST_F(AIBaseTest, CallingAStateTheMachineLacksChangesNothing) {
    auto ai = StartAI(me);
    // Sub_Hunt is absent from the map of the test machine. The refusal has to come before the AI
    // is marked as being on the sub level, or later phase changes would be ignored.
    EXPECT_FALSE(ai->CallSubState(State::Sub_Hunt));
    EXPECT_FALSE(ai->isSub);
    EXPECT_EQ(ai->CurrentState(), State::Phase_GetKey);
}

TEST_F(AIBaseTest, AnImmediateReturnAppliesThePhaseOfThatMoment) {
    auto ai = StartAI(me);
    ASSERT_TRUE(ai->CallSubState(State::Sub_Escape));
    // The phase moves on while the sub-state runs, so the return has to read the phase of that
    // moment: UnlockDoor, not the GetKey state it was called from.
    SetPhase(Phase::UnlockDoor);
    ai->onSubStep = [](TestSub& s) { s.ReturnMainState(); };
    Run(0.25 + kDt);
    EXPECT_FALSE(ai->isSub);
    EXPECT_EQ(ai->CurrentState(), State::Phase_UnlockDoor);
}

TEST_F(AIBaseTest, ADelayedReturnIdlesWithoutStepsThenAppliesThePhaseOfThatMoment) {
    auto ai = StartAI(me);
    ASSERT_TRUE(ai->CallSubState(State::Sub_Escape));
    // The false tells that the return has not happened yet; the AI idles on the sub level until
    // the delay of 1 s is over.
    ai->onSubStep = [](TestSub& s) { EXPECT_FALSE(s.ReturnMainState(1.0f)); };
    Run(0.25 + kDt);
    ai->onSubStep = nullptr;
    ASSERT_EQ(ai->CurrentState(), State::All_Empty);
    EXPECT_TRUE(ai->isSub);
    EXPECT_TRUE(ai->isReturnPending());
    // The count is taken once the delay has begun, so that a step made while idling would show as
    // a difference.
    const std::size_t steps = ai->steps.size();

    SetPhase(Phase::Escape);
    EXPECT_EQ(ai->CurrentState(), State::All_Empty) << "the delay ignores phase changes";
    // Still inside the delay of 1 s; the further 0.1 s plus a frame below carries the clock past
    // its end.
    Run(0.9);
    EXPECT_EQ(ai->steps.size(), steps) << "no step during the delay";
    Run(0.1 + kFrame);
    EXPECT_FALSE(ai->isSub);
    EXPECT_EQ(ai->CurrentState(), State::Phase_Escape);
    EXPECT_FALSE(ai->isReturnPending());
}

// A role that stands up leaves the sub level: the mark and a pending delayed return go, so the next phase change
// switches the main state (the return would otherwise keep every phase change out until it falls due).
TEST_F(AIBaseTest, LeavingTheSubLevelCancelsThePendingReturnAndLetsPhasesThroughAgain) {
    auto ai = StartAI(me);
    ASSERT_TRUE(ai->CallSubState(State::Sub_Escape));
    ai->onSubStep = [](TestSub& s) { s.ReturnMainState(2.0f); };
    Run(0.25 + kDt);
    ai->onSubStep = nullptr;
    ASSERT_TRUE(ai->isReturnPending());
    // The AI is moved out of the idle state while its return is still pending, so the return and
    // the new state now compete.
    ASSERT_TRUE(ai->fsm->ChangeState(State::All_RandomMove));  // as a knocked escaper wanders

    ai->LeaveSubLevel();
    EXPECT_FALSE(ai->isSub);
    EXPECT_FALSE(ai->isReturnPending());
    SetPhase(Phase::UnlockDoor);
    EXPECT_EQ(ai->CurrentState(), State::Phase_UnlockDoor);
    // A wandering AI makes a late return visible: it would replace All_RandomMove with the state
    // of the phase.
    ASSERT_TRUE(ai->fsm->ChangeState(State::All_RandomMove));
    // Longer than the whole delay of 2 s, so the return would have fallen due by now had it not
    // been cancelled.
    Run(2.5);
    EXPECT_EQ(ai->CurrentState(), State::All_RandomMove) << "the cancelled return never falls due";
}

// The timer service drops an interval whose callback throws: the AI's step catches and logs, and the loop goes
// on.
TEST_F(AIBaseTest, AStepThatThrowsIsLoggedAndTheLoopGoesOn) {
    SetPhase(Phase::Escape);
    auto ai = StartAI(me);
    int calls = 0;
    ai->onMainStep = [&calls] {
        // The first step alone fails, so the calls counted after it come from the loop that went
        // on.
        if (++calls == 1) throw std::runtime_error("step failed");
    };
    // At 30 frames a second a period of 0.25 s takes 8 frames, about 0.267 s; the steps fall near
    // 0.27, 0.53, 0.8 and 1.07 s, which makes four within 1.1 s.
    Run(1.1);
    EXPECT_EQ(calls, 4) << "steps about every 0.27 s (a period ends on a frame)";
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
}

// Something the AI armed, for the end to take back.
class NotingUnlock : public IUnlockCtrler {
public:
    // Both calls do nothing, as the test looks at whether the role still points to this object and
    // not at what it does.
    void OnUnlock(std::function<void(UnlockRsl)> onRsl, int count) override {}
    void OnUnlockCancel() override {}
};

// A way for the AI to end, given as a function so that the same checks run for a kill, an exit and
// a direct call.
struct EndCase {
    std::string name;
    std::function<void(TestAI&, RoleBase&)> end;
};

class AIBaseEndTest : public AIBaseTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AIBaseEndTest, TheEndRemovesEverySubscriptionTimeOutAndUnlockControllerOfTheAI) {
    auto ai = StartAI(me);
    bool ran = false;
    // The test arms a time-out of 1 s, an unlock controller and a delayed return of 0.5 s, then
    // ends the AI before either delay is over.
    ai->SetTimeOut([&ran] { ran = true; }, 1.0f);
    NotingUnlock unlock;
    ai->SetUnlockCtrler(&unlock);
    ASSERT_EQ(me.role->unlockCtrler, &unlock);
    ASSERT_TRUE(ai->CallSubState(State::Sub_Escape));
    ai->onSubStep = [](TestSub& s) { s.ReturnMainState(0.5f); };
    Run(0.25 + kDt);
    ai->onSubStep = nullptr;
    ASSERT_TRUE(ai->isReturnPending());

    GetParam().end(*ai, *me.role);
    EXPECT_TRUE(ai->isEnded());
    EXPECT_EQ(ai->CurrentState(), State::All_Empty);
    EXPECT_EQ(me.role->unlockCtrler, nullptr);
    // Counted after the end, because the end itself may report a last status; what matters is that
    // nothing is added from here on.
    const std::size_t steps = ai->steps.size(), statuses = ai->statuses.size();

    // Phase changes are ignored on the sub level, so the mark is cleared by hand; otherwise a
    // subscription left behind would go unnoticed in the next line.
    ai->isSub = false;
    SetPhase(Phase::Escape);
    // A role that is dead or has exited keeps that status; a role still in play gets a real change
    // that a leftover subscription would report.
    if (me.role->model->status.Value() != Role::Status::Dead && me.role->model->status.Value() != Role::Status::Exited)
        me.role->model->status.Value(Role::Status::Knocked);
    // Two seconds go past both the delayed return of 0.5 s and the time-out of 1 s.
    Run(2);
    EXPECT_FALSE(ran) << "the time-out was cleared";
    EXPECT_EQ(ai->steps.size(), steps);
    EXPECT_EQ(ai->statuses.size(), statuses);
    EXPECT_EQ(ai->CurrentState(), State::All_Empty) << "neither a phase nor the delayed return switched it";
    ai->OnEnd();  // a second end does nothing
    EXPECT_EQ(log.Count(engine::LogLevel::Exception) + log.Count(engine::LogLevel::Error), 0u)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(Ends, AIBaseEndTest,
                         ::testing::Values(EndCase{"Killed", [](TestAI&, RoleBase& r) { r.OnKill(); }},
                                           EndCase{"Exited", [](TestAI&, RoleBase& r) { r.OnExit(); }},
                                           EndCase{"Ended", [](TestAI& ai, RoleBase&) { ai.OnEnd(); }}),
                         [](const auto& info) { return info.param.name; });

// A role that dies inside its own AI's step ends the AI while the step still runs: the step finishes on a machine
// that is still there, and nothing steps after it.
TEST_F(AIBaseTest, ARoleKilledDuringItsOwnStepEndsTheAIAfterTheStep) {
    SetPhase(Phase::Escape);
    auto ai = StartAI(me);
    // TestMain notes its step before it runs this function, so the fatal step itself is counted
    // and the expected total is 1, not 0.
    ai->onMainStep = [this] { me.role->OnKill(); };
    Run(0.25 + kDt);
    EXPECT_TRUE(ai->isEnded());
    EXPECT_EQ(ai->steps.size(), 1u);
    // At a rate of 0.25 s a loop still alive would add about three steps in this second.
    Run(1);
    EXPECT_EQ(ai->steps.size(), 1u);
}

TEST_F(AIBaseTest, StatusChangesReachTheSideUntilTheEnd) {
    auto ai = StartAI(me);
    me.role->model->status.Value(Role::Status::Knocked);
    me.role->model->status.Value(Role::Status::Alive);
    // Two changes give two entries in their order, each with the new status; nothing is noted for
    // the status the role had at the start.
    EXPECT_EQ(ai->statuses, (std::vector<Role::Status>{Role::Status::Knocked, Role::Status::Alive}));
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
