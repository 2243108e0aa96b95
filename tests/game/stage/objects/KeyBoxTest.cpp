/*
 * Reads key boxes with one or more roles and checks the bar, the pauses and the clean-up. While a
 * read runs, each reader adds 1/90 to process per frame; at 0.2, 0.4, 0.6 and 0.8 the box waits
 * and asks its readers, and the first answer moves the bar and picks the next point. At 1, or when
 * the key phase ends, the box finishes for good. Fake answerers stand in for the players, and a
 * role must be in range for a frame before Stand can start its read.
 */
#include "game/stage/objects/KeyBox.h"

#include "tests/game/stage/objects/ObjectsFixture.h"
#include "framework/core/timer/Timer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

using ::testing::ElementsAre;

constexpr float kStep = 1.0f / 90;  // one frame of one reader: (1/30 s) / 3 s
constexpr float kEps = 1e-4f;

class KeyBoxTest : public ObjectsFixture {
protected:
    // Frames until the box waits for an answer or finishes (at most limit).
    int RunUntilPause(const Ref<KeyBox>& box, int limit = 200) {
        // Gives 0 at once when the box is already waiting or finished, so a pending event has to
        // be answered before the next call. A single reader fills the whole bar in about 90
        // frames, well within the default limit.
        int frames = 0;
        while (frames < limit && !box->isWaiting.Value() && !box->isFinish.Value()) {
            StepFrames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(KeyBoxTest, OneReaderPausesAtEachEventPointAndFinishesTheBox) {
    BoxParts k = MakeKeyBox();
    Built a = MakeRole();
    FakeUnlock& fa = Answerer(*a.role, "A");
    // This frame lets the box list the role. Stand then starts the read within the call itself,
    // which is why the panel is checked without another frame.
    StepFrames(1);
    ASSERT_TRUE(Lists(*a.role, *k.box)) << "an escaper is admitted";
    EXPECT_FALSE(k.readRoot->ActiveSelf());
    Stand(a);
    EXPECT_TRUE(k.readRoot->ActiveSelf());

    std::vector<float> pauses;
    std::vector<int> frames;
    // The cap of 10 keeps a box that goes on raising events from looping forever; four pauses are
    // expected.
    while (!k.box->isFinish.Value() && pauses.size() < 10) {
        frames.push_back(RunUntilPause(k.box));
        // The fifth run ends in the finish and not in a pause, so frames gets one entry more than
        // pauses.
        if (!k.box->isWaiting.Value()) break;
        const float at = k.box->process;
        pauses.push_back(at);
        StepFrames(5);
        // A bar still running would have gained 5/90, about 0.056, in these frames.
        EXPECT_FLOAT_EQ(k.box->process, at) << "the bar stands while the answer is awaited";
        // Normal adds nothing to the bar, so reading alone carries it from one point to the next.
        ASSERT_TRUE(fa.Answer(UnlockRsl::Normal));
    }
    ASSERT_EQ(pauses.size(), 4u);
    const float points[] = {0.2f, 0.4f, 0.6f, 0.8f};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_GE(pauses[i], points[i]) << i;
        EXPECT_LT(pauses[i], points[i] + kStep + kEps) << "raised in the frame it is reached, " << i;
    }
    EXPECT_NEAR(frames[0] * kFrame, 0.6, kFrame + 1e-4) << "0.2 of 3 s";
    EXPECT_THAT(fa.counts, ElementsAre(1, 1, 1, 1));
    EXPECT_TRUE(k.box->isFinish.Value());
    EXPECT_FLOAT_EQ(k.box->process, 1);
    EXPECT_FALSE(k.readRoot->ActiveSelf());
    EXPECT_FALSE(k.icon->Owner().ActiveSelf()) << "icon hidden once finished";
    EXPECT_FALSE(k.mapSign->ActiveSelf());
    EXPECT_FALSE(k.box->readCld->Enabled());
    EXPECT_EQ(fa.cancels, 1);
    EXPECT_FALSE(Lists(*a.role, *k.box)) << "every role in range is let out";
    // updateTimer holds -1 whenever no read is running.
    EXPECT_EQ(k.box->updateTimer, -1);
    Walk(a);
    Stand(a);
    EXPECT_TRUE(k.box->readingRoles.empty()) << "a finished box is read no more";
}

TEST_F(KeyBoxTest, TwoReadersReadTwiceAsFastAreBothAskedAndTheFirstAnswerDecides) {
    BoxParts k = MakeKeyBox();
    Built a = MakeRole({-0.6f, 0, 0});
    Built b = MakeRole({0.6f, 0, 0});
    FakeUnlock& fa = Answerer(*a.role, "A");
    FakeUnlock& fb = Answerer(*b.role, "B");
    StepFrames(1);
    // StartRead gives true only to the role that sets the read going. A role that joins is added
    // all the same, as the size of 2 below shows.
    EXPECT_TRUE(k.box->StartRead(*a.role)) << "the first reader starts the read";
    EXPECT_FALSE(k.box->StartRead(*b.role)) << "the second joins it";
    EXPECT_FALSE(k.box->StartRead(*b.role)) << "a second start of the same reader is refused";
    ASSERT_EQ(k.box->readingRoles.size(), 2u);
    StepFrames(3);
    // Three frames with two readers make six steps, 6/90 or about 0.067.
    EXPECT_NEAR(k.box->process, 6 * kStep, kEps);

    RunUntilPause(k.box);
    ASSERT_TRUE(k.box->isWaiting.Value());
    EXPECT_THAT(journal, ElementsAre("A asked 2", "B asked 2")) << "readers asked in the order they came";
    const float at = k.box->process;
    // B was asked second but answers first, so its +0.02 counts. Had A's Bad been applied as well,
    // the bar would stand 0.08 below at.
    ASSERT_TRUE(fb.Answer(UnlockRsl::Good));
    ASSERT_TRUE(fa.Answer(UnlockRsl::Bad));
    EXPECT_NEAR(k.box->process, at + 0.02f, kEps) << "the later answer finds nothing pending";
    EXPECT_FLOAT_EQ(k.box->nextEventPoint, 0.4f);

    StepFrames(1);
    EXPECT_NEAR(k.box->process, at + 0.02f + 2 * kStep, kEps);
    // StopRead gives true only when the last reader goes; until then the timer runs on for whoever
    // is left.
    EXPECT_FALSE(k.box->StopRead(*a.role)) << "b reads on";
    StepFrames(1);
    EXPECT_NEAR(k.box->process, at + 0.02f + 3 * kStep, kEps) << "the single rate again";
    EXPECT_TRUE(k.box->StopRead(*b.role)) << "the last reader ends the read";
    EXPECT_EQ(k.box->updateTimer, -1);
    EXPECT_FALSE(k.readRoot->ActiveSelf());
    const float kept = k.box->process;
    StepFrames(5);
    EXPECT_FLOAT_EQ(k.box->process, kept) << "kept while nobody reads";
    // Stopping ends the read but keeps the role in range, so A can stand again below without a new
    // entry.
    EXPECT_TRUE(Lists(*a.role, *k.box)) << "nobody is let out by a cancel";
    Stand(a);
    StepFrames(1);
    EXPECT_NEAR(k.box->process, kept + kStep, kEps) << "the next reader goes on from there";
}

struct AnswerCase {
    UnlockRsl rsl;
    float change;
    float next;
};

// The next event is the first point above the bar after the answer. The pause comes at 0.2 to
// 0.211: Good lifts it to about 0.22, so 0.4 is next, while Bad drops it to about 0.1, so 0.2 lies
// ahead again and is raised a second time.
TEST_F(KeyBoxTest, EachAnswerMovesTheBarByItsValueAndSetsTheNextEvent) {
    const AnswerCase cases[] = {
        {UnlockRsl::Good, 0.02f, 0.4f},
        {UnlockRsl::Normal, 0.0f, 0.4f},
        {UnlockRsl::Bad, -0.1f, 0.2f},
    };
    float x = -20;
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rsl));
        BoxParts k = MakeKeyBox({x, 0, 0});
        Built a = MakeRole({x, 0, 0});
        // Boxes are 20 units apart, so a role of one case is out of range of the boxes of the
        // others.
        x += 20;
        FakeUnlock& fa = Answerer(*a.role, "A");
        StepFrames(1);
        Stand(a);
        RunUntilPause(k.box);
        ASSERT_TRUE(k.box->isWaiting.Value());
        const float at = k.box->process;
        ASSERT_TRUE(fa.Answer(c.rsl));
        EXPECT_NEAR(k.box->process, at + c.change, kEps);
        EXPECT_FALSE(k.box->isWaiting.Value());
        EXPECT_FLOAT_EQ(k.box->nextEventPoint, c.next);
        StepFrames(1);
        EXPECT_NEAR(k.box->process, at + c.change + kStep, kEps);
        EXPECT_NEAR(k.sld->Value(), k.box->process, kEps) << "the slider shows it";
        RunUntilPause(k.box);
        EXPECT_GE(k.box->process, c.next);
        EXPECT_LT(k.box->process, c.next + kStep + kEps) << "the next event comes at its point";
        EXPECT_EQ(fa.counts.size(), 2u);
        // An answer with nothing pending changes nothing.
        ASSERT_TRUE(fa.Answer(UnlockRsl::Good));
        const float after = k.box->process;
        EXPECT_FALSE(fa.Answer(UnlockRsl::Good));
        // Calls the box directly, past the answerer, to show that the box itself ignores an answer
        // while nothing is pending.
        k.box->OnUnlock(UnlockRsl::Bad);
        EXPECT_FLOAT_EQ(k.box->process, after);
    }
}

TEST_F(KeyBoxTest, ANormalAnswerRightOnAnEventPointDoesNotRaiseThatEventAgain) {
    BoxParts k = MakeKeyBox();
    Built a = MakeRole();
    FakeUnlock& fa = Answerer(*a.role, "A");
    StepFrames(1);
    Stand(a);
    // Stepping frames may overshoot the point through rounding, so the bar is set by hand and
    // updated with 0 to meet 0.2 exactly.
    k.box->process = 0.2f;
    k.box->OnUpdate(0);
    ASSERT_TRUE(k.box->isWaiting.Value()) << "reached exactly";
    ASSERT_TRUE(fa.Answer(UnlockRsl::Normal));
    // Normal leaves the bar on 0.2, so the next point must be strictly above it; taking 0.2 again
    // would raise the same event on the next frame.
    EXPECT_FLOAT_EQ(k.box->nextEventPoint, 0.4f);
    StepFrames(1);
    EXPECT_FALSE(k.box->isWaiting.Value());
    EXPECT_EQ(fa.counts.size(), 1u);
}

// A box whose bad answer takes more than the bar holds: the bar stops at empty and reads on from there.
TEST_F(KeyBoxTest, ABadAnswerNeverTakesTheBarBelowEmpty) {
    BoxParts k = MakeKeyBox();
    // eventValues is indexed by the answer. With about 0.2 on the bar, -0.5 would leave -0.3 if it
    // were not held at 0.
    k.box->eventValues[static_cast<std::size_t>(UnlockRsl::Bad)] = -0.5f;
    Built a = MakeRole();
    FakeUnlock& fa = Answerer(*a.role, "A");
    StepFrames(1);
    Stand(a);
    RunUntilPause(k.box);
    ASSERT_TRUE(fa.Answer(UnlockRsl::Bad));
    EXPECT_FLOAT_EQ(k.box->process, 0);
    EXPECT_FLOAT_EQ(k.box->nextEventPoint, 0.2f);
    StepFrames(10);
    EXPECT_GT(k.box->process, 0) << "read on from empty";
}

TEST_F(KeyBoxTest, LeavingTheKeyPhaseFinishesEveryOpenBoxOnceAndCancelsItsAnswerers) {
    BoxParts k1 = MakeKeyBox({-10, 0, 0});
    BoxParts k2 = MakeKeyBox({10, 0, 0});
    Built a = MakeRole({-10, 0, 0});
    FakeUnlock& fa = Answerer(*a.role, "A");
    int finished1 = 0, finished2 = 0;
    // nv is the new value, so only a change to true adds 1, and a second finish would show as 2.
    k1.box->isFinish.On([&](const bool& nv, const bool&) { finished1 += nv; });
    k2.box->isFinish.On([&](const bool& nv, const bool&) { finished2 += nv; });
    StepFrames(1);
    Stand(a);
    RunUntilPause(k1.box);
    // One box is now waiting with a reader and the other has not been touched, so the phase change
    // meets both states.
    ASSERT_TRUE(k1.box->isWaiting.Value());

    // The boxes finish within this assignment; no frame is stepped before the checks.
    Stage::model().phase.Value(Phase::UnlockDoor);
    for (const BoxParts* k : {&k1, &k2}) {
        EXPECT_TRUE(k->box->isFinish.Value());
        EXPECT_FLOAT_EQ(k->box->process, 1) << "bar full";
        EXPECT_FALSE(k->icon->Owner().ActiveSelf());
        EXPECT_FALSE(k->mapSign->ActiveSelf());
        EXPECT_FALSE(k->box->readCld->Enabled());
        EXPECT_EQ(k->box->updateTimer, -1);
    }
    EXPECT_EQ(fa.cancels, 1) << "the reader's answerer is cancelled";
    EXPECT_FALSE(k1.box->isWaiting.Value()) << "finished while it waited: it waits no more";
    EXPECT_FALSE(Lists(*a.role, *k1.box));
    EXPECT_FALSE(fa.Answer(UnlockRsl::Good)) << "the challenge went away";
    k1.box->OnUnlock(UnlockRsl::Good);
    EXPECT_FLOAT_EQ(k1.box->process, 1);

    // Going back to the key phase and leaving it again must not finish the boxes a second time.
    Stage::model().phase.Value(Phase::GetKey);
    Stage::model().phase.Value(Phase::Escape);
    EXPECT_EQ(finished1, 1);
    EXPECT_EQ(finished2, 1);
}

TEST_F(KeyBoxTest, ADestroyedBoxCancelsItsChallengeAndLeavesNoCallbackBehind) {
    BoxParts k = MakeKeyBox();
    Built a = MakeRole();
    FakeUnlock& fa = Answerer(*a.role, "A");
    StepFrames(1);
    Stand(a);
    RunUntilPause(k.box);
    ASSERT_TRUE(k.box->isWaiting.Value());
    // The timer's id is copied while the box still exists, to look it up after the box is gone.
    const int timer = k.box->updateTimer;
    engine::Destroy(Ref<engine::SceneObject>(k.box->Owner()));
    StepFrames(1);
    ASSERT_FALSE(k.box);
    EXPECT_EQ(fa.cancels, 1);
    EXPECT_FALSE(Timer::ContainsTimer(timer));
    EXPECT_FALSE(fa.Answer(UnlockRsl::Good)) << "the challenge went with the box";
    // The phase change, the role's moves and the frames each give a leftover subscription, listing
    // or timer a chance to fire on the destroyed box.
    Stage::model().phase.Value(Phase::UnlockDoor);
    Walk(a);
    Stand(a);
    StepFrames(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0u);
}

// ==== mends ====

TEST_F(KeyBoxTest, ARoleStartingOrJoiningAWaitingBoxIsAskedAndTheFirstAnswerStillWins) {
    BoxParts k = MakeKeyBox();
    Built a = MakeRole({-0.6f, 0, 0});
    Built b = MakeRole({0.6f, 0, 0});
    Built c = MakeRole({0, 0, 0.6f});
    FakeUnlock& fa = Answerer(*a.role, "A");
    FakeUnlock& fb = Answerer(*b.role, "B");
    FakeUnlock& fc = Answerer(*c.role, "C");
    StepFrames(1);
    Stand(a);
    RunUntilPause(k.box);
    ASSERT_TRUE(k.box->isWaiting.Value());
    // A walks off without answering: its read ends and the event stays pending.
    Walk(a);
    // Waiting does not depend on the timer: the read can end while the event stays open for
    // whoever comes next.
    EXPECT_EQ(k.box->updateTimer, -1);
    EXPECT_TRUE(k.box->isWaiting.Value());
    Stand(b);
    // The number is how many roles are reading when the role is asked: 1 for B alone, 2 once C has
    // joined.
    EXPECT_THAT(journal, ElementsAre("A asked 1", "B asked 1")) << "a newcomer is asked";
    Stand(c);
    EXPECT_THAT(journal, ElementsAre("A asked 1", "B asked 1", "C asked 2")) << "and so is one joining";
    const float at = k.box->process;
    ASSERT_TRUE(fc.Answer(UnlockRsl::Good));
    ASSERT_TRUE(fb.Answer(UnlockRsl::Bad));
    // A has left the read but its challenge is still open, so it can answer; like B's, the answer
    // comes too late to move the bar.
    ASSERT_TRUE(fa.Answer(UnlockRsl::Bad));
    EXPECT_NEAR(k.box->process, at + 0.02f, kEps) << "the first answer wins";
    StepFrames(1);
    EXPECT_NEAR(k.box->process, at + 0.02f + 2 * kStep, kEps);
}

TEST_F(KeyBoxTest, AReaderThatIsDestroyedOrOutOfTheMatchIsNeverCounted) {
    BoxParts k = MakeKeyBox();
    Built a = MakeRole({-0.6f, 0, 0});
    Built b = MakeRole({0.6f, 0, 0});
    StepFrames(1);
    Stand(a);
    Stand(b);
    StepFrames(1);
    EXPECT_NEAR(k.box->process, 2 * kStep, kEps);
    engine::Destroy(Ref<engine::SceneObject>(b.role->Owner()));  // removed at the end of the frame
    StepFrames(1);
    // Sampled after the frame in which B is removed, so the check does not depend on whether B
    // still counted in that frame.
    const float destroyed = k.box->process;
    StepFrames(1);
    EXPECT_EQ(k.box->readingRoles.size(), 1u);
    EXPECT_NEAR(k.box->process, destroyed + kStep, kEps) << "the single rate from the next frame on";
    // Only the status is written, with no call to OnKill, so the box has to notice the dead reader
    // by itself on its next frame.
    a.role->model->status.Value(Role::Status::Dead);
    const float died = k.box->process;
    StepFrames(1);
    EXPECT_EQ(k.box->updateTimer, -1) << "nobody left: the read ends";
    EXPECT_FLOAT_EQ(k.box->process, died) << "progress kept";
    EXPECT_FALSE(k.box->StartRead(*a.role)) << "a dead role does not read";
}

TEST_F(KeyBoxTest, AReaderLeavingTheMatchIsForgottenAtOnce) {
    BoxParts k = MakeKeyBox();
    Built a = MakeRole({-0.6f, 0, 0});
    Built b = MakeRole({0.6f, 0, 0});
    StepFrames(1);
    Stand(a);
    Stand(b);
    // OnExit takes B out of both lists within the call, before any frame is stepped; OnKill does
    // the same for A below.
    b.role->OnExit();
    EXPECT_THAT(k.box->readingRoles, ElementsAre(a.role));
    EXPECT_THAT(k.box->enterRoles, ElementsAre(a.role));
    const float at = k.box->process;
    StepFrames(1);
    EXPECT_NEAR(k.box->process, at + kStep, kEps) << "read on at the single rate";
    a.role->OnKill();
    EXPECT_EQ(k.box->updateTimer, -1);
    EXPECT_TRUE(k.box->enterRoles.empty());
}

TEST_F(KeyBoxTest, AReaderPushedOutOfRangeOrGoneStopsReadingAndLeavesTheRange) {
    BoxParts k = MakeKeyBox();
    Built a = MakeRole({-0.6f, 0, 0});
    Built b = MakeRole({0.6f, 0, 0});
    StepFrames(1);
    Stand(a);
    Stand(b);
    Place(b, {0, 0, 8});  // dragged off, never moving by itself
    StepFrames(1);
    EXPECT_THAT(k.box->readingRoles, ElementsAre(a.role));
    EXPECT_FALSE(Lists(*b.role, *k.box));
    // A is still standing in range, so this call alone must end its read and drop it from the
    // range.
    k.box->OnRoleGone(*a.role);
    EXPECT_TRUE(k.box->readingRoles.empty());
    EXPECT_EQ(k.box->updateTimer, -1);
    EXPECT_TRUE(k.box->enterRoles.empty()) << "no longer counted in range";
    const float kept = k.box->process;
    // Without some progress on the bar, the check below would also hold for a box that had been
    // reset to 0.
    EXPECT_GT(kept, 0);
    StepFrames(3);
    EXPECT_FLOAT_EQ(k.box->process, kept);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
