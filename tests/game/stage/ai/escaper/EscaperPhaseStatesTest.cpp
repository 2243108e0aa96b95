// The escaper's phase states in the play level: the phase each one belongs to, their refresh rates, the key box
// and door choices with their start counters, and the walks to a box, a door and the exit.
#include "tests/game/stage/ai/escaper/EscaperFixture.h"
#include "game/stage/ai/escaper/Phase_Escape.h"
#include "game/stage/ai/escaper/Phase_GetKey.h"
#include "game/stage/ai/escaper/Phase_UnlockDoor.h"
#include "game/stage/ai/escaper/Sub_Escape.h"
#include "game/stage/ai/fsm/states/All_RandomMove.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace Orvane::PlayStage::testing {
namespace {

using namespace Role::AI::Escaper::States;
using State = Role::AI::FSM::State;

class EscaperPhaseStatesTest : public EscaperFixture {
protected:
    void SetUp() override {
        Level();
        e = Escaper(stage->escaperPoint->Position());
    }
    Escaping e;
};

TEST_F(EscaperPhaseStatesTest, EachPhaseHasItsMainStateFromTheStartAndOnEveryChange) {
    Begin();
    ASSERT_TRUE(e.ai());
    EXPECT_EQ(Current(e), State::Phase_GetKey);
    EXPECT_FALSE(e.ai()->isSub);
    ToUnlockDoor();
    EXPECT_EQ(Current(e), State::Phase_UnlockDoor);
    ToEscape();
    EXPECT_EQ(Current(e), State::Phase_Escape);
}

TEST_F(EscaperPhaseStatesTest, AnAiStartedInALaterPhaseGoesStraightToThatPhasesState) {
    // The match is set up first, its phase moved on, and only then do the roles' inputs start the AIs.
    StepFrames(1);
    stage->skipAnime = true;
    stage->Init(ctx);
    ToUnlockDoor();
    ASSERT_TRUE(RunUntil([&] { return e.ai() != nullptr; }, 1));
    EXPECT_EQ(Current(e), State::Phase_UnlockDoor);
    EXPECT_FLOAT_EQ(StateOf<Phase_UnlockDoor>(e)->refreshRate, 0.5f);
}

struct RateCase {
    State state;
    float lo, hi;
};

TEST_F(EscaperPhaseStatesTest, EveryStateDrawsItsRefreshRateAtEachStartAndGivesItToTheLoop) {
    Begin();
    e.role->model->enableMove.Value(false);  // the role stays where it is: every state may send it anywhere
    const RateCase cases[] = {{State::Phase_GetKey, 0.5f, 0.75f},
                              {State::Phase_UnlockDoor, 0.5f, 0.5f},
                              {State::Phase_Escape, 0.25f, 0.25f},
                              {State::Sub_Escape, 0.25f, 0.25f},
                              {State::All_RandomMove, 1, 1}};
    for (const RateCase& c : cases) {
        std::set<float> rates;
        for (int i = 0; i < 20; ++i) {
            ASSERT_TRUE(e.ai()->fsm->ChangeState(c.state)) << engine::EnumName(c.state);
            const float rate = e.ai()->fsm->Current()->refreshRate;
            EXPECT_GE(rate, c.lo) << engine::EnumName(c.state);
            EXPECT_LE(rate, c.hi) << engine::EnumName(c.state);
            EXPECT_FLOAT_EQ(e.ai()->timer->loopTime(), rate) << engine::EnumName(c.state);
            rates.insert(rate);
        }
        if (c.lo < c.hi) EXPECT_GT(rates.size(), 10u) << engine::EnumName(c.state) << ": drawn at every start";
    }
}

// ==== Phase_GetKey ====

TEST_F(EscaperPhaseStatesTest, TheKeyPhaseWalksToABoxStandsWithinReachReadsItAndSendsNothingMeanwhile) {
    Begin();
    Phase_GetKey* getKey = StateOf<Phase_GetKey>(e);
    ASSERT_TRUE(getKey);
    const Ref<KeyBox> box = getKey->keyBox;
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isFinish.Value());
    ASSERT_EQ(e.nav->sent.size(), 1u) << "the start sends the role on its way";
    const auto reading = [&] {
        return std::find(box->readingRoles.begin(), box->readingRoles.end(), e.role) != box->readingRoles.end();
    };
    ASSERT_TRUE(RunUntil(reading, 20)) << "the role stands at " << ::testing::PrintToString(e.at());
    EXPECT_LT(Flat(e.at(), box->GetTransform().Position()), Role::AI::FSM::StateBase::KeyBoxRange);
    for (const RecordingNav::Sent& s : e.nav->sent)
        EXPECT_GT(Flat(s.to, box->GetTransform().Position()), 0.5f) << "a point short of the box, never the box";
    // Standing within reach: the read goes on, the AI sends nothing more.
    const std::size_t sent = e.nav->sent.size();
    RunFor(2);
    EXPECT_EQ(e.nav->sent.size(), sent);
    EXPECT_TRUE(reading());
    EXPECT_EQ(getKey->keyBox, box);
}

TEST_F(EscaperPhaseStatesTest, TheKeyPhaseLeavesAWalkingRoleOnItsPath) {
    Begin();
    // Between the start's leg and the arrival the role walks; steps come every 0.5 to 0.75 s and send nothing.
    ASSERT_EQ(e.nav->sent.size(), 1u);
    RunFor(1.6);
    EXPECT_TRUE(e.role->moveInput.Get()->isMoving());
    EXPECT_EQ(e.nav->sent.size(), 1u);
}

TEST_F(EscaperPhaseStatesTest, AFinishedBoxIsReplacedByAnUnfinishedOneAtTheNextStep) {
    Begin();
    Phase_GetKey* getKey = StateOf<Phase_GetKey>(e);
    const Ref<KeyBox> first = getKey->keyBox;
    ASSERT_TRUE(first);
    first->OnReadFinish();  // another escaper took the key
    ASSERT_EQ(Stage::model().phase.Value(), Phase::GetKey);
    RunFor(0.8);
    ASSERT_TRUE(getKey->keyBox);
    EXPECT_NE(getKey->keyBox, first);
    EXPECT_FALSE(getKey->keyBox->isFinish.Value());
}

// The start counter: the box remembered is kept at a start unless the counter (before it counts this start) is a
// multiple of a fresh draw of 5 or 6. A box that the stage does not list shows whether a start chose again.
TEST_F(EscaperPhaseStatesTest, LaterStartsKeepTheBoxUnlessTheCounterFallsOnAMultipleOfFiveOrSix) {
    Begin();
    e.role->model->enableMove.Value(false);
    Phase_GetKey* getKey = StateOf<Phase_GetKey>(e);
    const Ref<KeyBox> stray = stage->keyBoxes.back();
    stage->keyBoxes.pop_back();
    std::map<int, int> chose;  // counter -> starts that chose again
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round)
        for (int n = 0; n <= 14; ++n) {
            getKey->keyBox = stray;
            getKey->c = n;
            ASSERT_TRUE(e.ai()->fsm->ChangeState(State::Phase_UnlockDoor));
            ASSERT_TRUE(e.ai()->fsm->ChangeState(State::Phase_GetKey));
            EXPECT_EQ(getKey->c, n + 1);
            if (getKey->keyBox != stray) ++chose[n];
        }
    for (int n : {0}) EXPECT_EQ(chose[n], kRounds) << "counter " << n << ": a multiple of both";
    for (int n : {1, 2, 3, 4, 7, 8, 9, 11, 13, 14}) EXPECT_EQ(chose[n], 0) << "counter " << n << ": of neither";
    for (int n : {5, 6, 10, 12}) {
        EXPECT_GT(chose[n], 0) << "counter " << n << ": of one of the two draws";
        EXPECT_LT(chose[n], kRounds) << "counter " << n;
    }
}

TEST_F(EscaperPhaseStatesTest, TheFirstTwoStartsChooseABox) {
    Begin();
    Phase_GetKey* getKey = StateOf<Phase_GetKey>(e);
    EXPECT_EQ(getKey->c, 0) << "the first start chose, with no box remembered: the counter does not move";
    // The second start chooses again (counter 0): a box not listed by the stage is never kept there.
    const Ref<KeyBox> stray = stage->keyBoxes.back();
    stage->keyBoxes.pop_back();
    getKey->keyBox = stray;
    ASSERT_TRUE(e.ai()->fsm->ChangeState(State::Phase_GetKey));
    EXPECT_NE(getKey->keyBox, stray);
    EXPECT_EQ(getKey->c, 1);
}

// A start that would keep its box (counter 1) takes another when the box was finished meanwhile.
TEST_F(EscaperPhaseStatesTest, AStartDoesNotKeepABoxThatWasFinishedMeanwhile) {
    Begin();
    e.role->model->enableMove.Value(false);
    Phase_GetKey* getKey = StateOf<Phase_GetKey>(e);
    const Ref<KeyBox> first = getKey->keyBox;
    ASSERT_TRUE(first);
    ASSERT_TRUE(e.ai()->fsm->ChangeState(State::All_RandomMove));
    first->OnReadFinish();
    getKey->c = 1;
    ASSERT_TRUE(e.ai()->fsm->ChangeState(State::Phase_GetKey));
    ASSERT_TRUE(getKey->keyBox);
    EXPECT_NE(getKey->keyBox, first);
    EXPECT_FALSE(getKey->keyBox->isFinish.Value());
    EXPECT_LT(Flat(e.nav->sent.back().to, getKey->keyBox->GetTransform().Position()),
              Flat(e.nav->sent.back().to, first->GetTransform().Position()))
        << "the start's leg goes toward the new box";
}

TEST_F(EscaperPhaseStatesTest, WithNoOpenBoxTheKeyPhaseSendsNothingAndLooksAgainAtEveryStep) {
    // The stage lists no box at first (as when every box is finished without the rules hearing of it).
    std::vector<Ref<KeyBox>> boxes = std::exchange(stage->keyBoxes, {});
    Begin();
    Phase_GetKey* getKey = StateOf<Phase_GetKey>(e);
    RunFor(2);
    EXPECT_FALSE(getKey->keyBox);
    EXPECT_TRUE(e.nav->sent.empty());
    stage->keyBoxes = boxes;
    RunFor(0.8);
    ASSERT_TRUE(getKey->keyBox);
    EXPECT_EQ(e.nav->sent.size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

// ==== Phase_UnlockDoor ====

// The target point lies 0.05 short of the anchor, inside the path's stop radius of 0.5: the role stops up to 0.5
// away and comes in with short legs until it stands within 0.1, where it reads the door undisturbed.
class EscaperDoorTest : public EscaperFixture, public ::testing::WithParamInterface<Vector3> {};

TEST_P(EscaperDoorTest, TheDoorPhaseCreepsUpToTheOutdoorAnchorAndOpensTheDoorWithinABound) {
    Level();
    Escaping e = Escaper(GetParam());
    Begin();
    ToUnlockDoor();
    Phase_UnlockDoor* unlock = StateOf<Phase_UnlockDoor>(e);
    ASSERT_TRUE(unlock);
    const Ref<EscapeDoor> door = unlock->door;
    ASSERT_TRUE(door);
    EXPECT_FALSE(door->isOpen.Value());
    const Vector3 anchor = door->outdoorAnchor->Position();
    // Up to about 35 m of walking, a few short legs and a read of 3 s.
    double opened = -1;
    for (double t = 0; t < 40 && opened < 0; t += kDt) {
        StepFrames(1);
        if (door->isOpen.Value()) opened = t;
    }
    ASSERT_GE(opened, 0) << "the role stands at " << ::testing::PrintToString(e.at()) << ", " << Flat(e.at(), anchor)
                         << " from the anchor";
    EXPECT_LT(opened, 20);
    EXPECT_LT(Flat(e.at(), anchor), Role::AI::FSM::StateBase::EscapeDoorRange + 0.05f);
    int shortLegs = 0;
    for (const RecordingNav::Sent& sent : e.nav->sent)
        if (Flat(sent.from, anchor) < 0.6f) ++shortLegs;
    EXPECT_GE(shortLegs, 1) << "it stopped short of the anchor and crept in";
    EXPECT_EQ(Stage::model().phase.Value(), Phase::Escape);
    EXPECT_EQ(Current(e), State::Phase_Escape);
}

INSTANTIATE_TEST_SUITE_P(From, EscaperDoorTest,
                         ::testing::Values(Vector3{0, 0, -15}, Vector3{-21, 0, 9}, Vector3{21, 0, 9}, Vector3{0, 0, 8},
                                           Vector3{-12, 0, 10}));

TEST_F(EscaperPhaseStatesTest, WithNoClosedDoorFoundTheDoorPhaseSendsNothingAndLooksAgainAtEveryStep) {
    Begin();
    e.role->model->enableMove.Value(false);
    std::vector<Ref<EscapeDoor>> doors = std::exchange(stage->escapeDoors, {});
    ToUnlockDoor();
    Phase_UnlockDoor* unlock = StateOf<Phase_UnlockDoor>(e);
    ASSERT_TRUE(unlock);
    e.nav->SetPath({e.at()});  // standing: the own work runs at every step
    const std::size_t sent = e.nav->sent.size();
    RunFor(1.2);
    EXPECT_FALSE(unlock->door);
    EXPECT_EQ(e.nav->sent.size(), sent);
    stage->escapeDoors = doors;
    RunFor(0.6);
    ASSERT_TRUE(unlock->door);
    EXPECT_EQ(e.nav->sent.size(), sent + 1);
}

// Later starts keep the door unless the counter is a multiple of a fresh draw of 2 or 3.
TEST_F(EscaperPhaseStatesTest, LaterDoorStartsKeepTheDoorUnlessTheCounterFallsOnAMultipleOfTwoOrThree) {
    Begin();
    ToUnlockDoor();
    e.role->model->enableMove.Value(false);
    Phase_UnlockDoor* unlock = StateOf<Phase_UnlockDoor>(e);
    const Ref<EscapeDoor> stray = stage->escapeDoors.back();
    stage->escapeDoors.pop_back();
    std::map<int, int> chose;
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round)
        for (int n = 0; n <= 7; ++n) {
            unlock->door = stray;
            unlock->c = n;
            ASSERT_TRUE(e.ai()->fsm->ChangeState(State::Phase_Escape));
            ASSERT_TRUE(e.ai()->fsm->ChangeState(State::Phase_UnlockDoor));
            EXPECT_EQ(unlock->c, n + 1);
            if (unlock->door != stray) ++chose[n];
        }
    for (int n : {0, 6}) EXPECT_EQ(chose[n], kRounds) << "counter " << n;
    for (int n : {1, 5, 7}) EXPECT_EQ(chose[n], 0) << "counter " << n;
    for (int n : {2, 3, 4}) {
        EXPECT_GT(chose[n], 0) << "counter " << n;
        EXPECT_LT(chose[n], kRounds) << "counter " << n;
    }
}

// ==== Phase_Escape ====

TEST_F(EscaperPhaseStatesTest, TheEscapePhaseAimsAtTheExitEveryQuarterSecondAndLeavesThroughIt) {
    Begin();
    ToEscape();
    ASSERT_EQ(Current(e), State::Phase_Escape);
    const Vector3 exit = stage->exit->GetTransform().Position();
    const std::size_t before = e.nav->sent.size();
    RunFor(4);
    // A step every 0.25 s, moving or not; each one falls on the first frame at or after its time.
    EXPECT_GE(e.nav->sent.size() - before, static_cast<std::size_t>(4 / (0.25 + kDt)));
    EXPECT_LE(e.nav->sent.size() - before, 16u);
    for (std::size_t i = before; i < e.nav->sent.size(); ++i) {
        const RecordingNav::Sent& s = e.nav->sent[i];
        const float far = Flat(s.from, exit);
        if (far <= 10) {
            EXPECT_LT(Flat(s.to, exit), 1e-3f) << "within 10 units, the exit itself";
        } else {
            EXPECT_LE(Flat(s.to, s.from), 14.01f) << "a leg of 10 with an offset of up to 4";
            EXPECT_LT(Flat(s.to, exit), far) << "toward the exit";
        }
    }
    ASSERT_TRUE(RunUntil([&] { return e.role->model->isExit.Value(); }, 40))
        << "the role stands at " << ::testing::PrintToString(e.at());
    EXPECT_TRUE(e.ai()->isEnded());
    EXPECT_EQ(Current(e), State::All_Empty);
    const std::size_t atEnd = e.nav->sent.size();
    RunFor(1);
    EXPECT_EQ(e.nav->sent.size(), atEnd) << "no step after the end";
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
