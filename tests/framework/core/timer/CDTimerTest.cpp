/*
 * Drives a cooldown through simulated game time and checks when it starts, ends or is killed. Set
 * stores a length and may start it, RunTo or StepFrames advances the frames that bring the end,
 * and the three events write to the fixture's journal with the time they came at. Comparing the
 * whole journal also proves that no event came twice or too late.
 */
#include "framework/core/timer/CDTimer.h"

#include "tests/framework/core/timer/TimerFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace timer_testing {
namespace {

using Lines = std::vector<std::string>;

// A cooldown whose events are noted with the game time they came at.
class CDTimerTest : public TimerFixture {
protected:
    // These subscribers are added before any that a test adds, so they run first and their line is
    // written even if a later one throws. Noting isRunning inside onEnd and onKill shows that the
    // cooldown is already idle when they are raised.
    CDTimerTest() {
        cd.onStart +=
            engine::Delegate<void(float)>([this](float length) { Note(fmt::format("start {} at {}", length, Now())); });
        cd.onEnd +=
            engine::Delegate<void()>([this] { Note(fmt::format("end at {} running {}", Now(), cd.isRunning())); });
        cd.onKill +=
            engine::Delegate<void()>([this] { Note(fmt::format("kill at {} running {}", Now(), cd.isRunning())); });
    }

    Timer::CDTimer cd;
};

TEST_F(CDTimerTest, RunsForItsLengthAndEndsInTheFirstFrameAtOrAfterIt) {
    RunTo(10);
    cd.Set(2, true);
    EXPECT_TRUE(cd.isRunning());
    RunTo(11);
    // Started at 10 with length 2, it ends at 12. At 11 one unit has passed and one remains, so
    // progress is 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(cd.remainTime(), 1);
    EXPECT_FLOAT_EQ(cd.passTime(), 1);
    EXPECT_FLOAT_EQ(cd.progress(), 0.5f);
    RunTo(11.75);
    EXPECT_TRUE(cd.isRunning());
    RunTo(12);
    EXPECT_FALSE(cd.isRunning());
    EXPECT_EQ(journal, (Lines{"start 2 at 10", "end at 12 running false"}));
}

TEST_F(CDTimerTest, RestartMovesTheEndAndEndsOnce) {
    RunTo(10);
    cd.Set(2, true);
    RunTo(11);
    // Moves the end from 12 to 11 + 2 = 13. The earlier end must be dropped, or the journal would
    // show one at 12 as well.
    cd.Start();
    RunTo(16);
    EXPECT_EQ(journal, (Lines{"start 2 at 10", "start 2 at 11", "end at 13 running false"}));
}

TEST_F(CDTimerTest, KillEndsWithoutOnEnd) {
    cd.Kill();
    EXPECT_TRUE(journal.empty()) << "killing an idle cooldown raises nothing";
    RunTo(10);
    cd.Set(2, true);
    RunTo(11);
    cd.Kill();
    EXPECT_FALSE(cd.isRunning());
    cd.Kill();
    // Runs past 12, where the killed cooldown would have ended.
    RunTo(14);
    EXPECT_EQ(journal, (Lines{"start 2 at 10", "kill at 11 running false"}));
}

TEST_F(CDTimerTest, NewLengthWithoutStartKeepsTheRunningEnd) {
    RunTo(10);
    cd.Set(2, true);
    RunTo(11);
    // The new length counts from the old start: 5 - 1 passed = 4 remain. The end that is already
    // scheduled stays at 12, so the run stops with remainTime still above zero.
    cd.Set(5, false);
    EXPECT_FLOAT_EQ(cd.countdown(), 5);
    EXPECT_FLOAT_EQ(cd.remainTime(), 4);
    RunTo(12);
    EXPECT_FALSE(cd.isRunning());
    EXPECT_EQ(journal.back(), "end at 12 running false");
}

TEST_F(CDTimerTest, LengthOfZeroOrLessEndsNextFrameWithProgressOne) {
    for (float length : {0.0f, -1.0f}) {
        journal.clear();
        cd.Set(length, true);
        // Progress is passed time over length, so a length of 0 needs this fixed answer instead of
        // a division.
        EXPECT_EQ(cd.progress(), 1.0f) << length;
        EXPECT_TRUE(cd.isRunning());
        StepFrames(1);
        EXPECT_FALSE(cd.isRunning()) << length;
        EXPECT_EQ(cd.progress(), 1.0f) << length;
        EXPECT_EQ(journal.size(), 2u);
    }
}

TEST_F(CDTimerTest, OnEndSubscriberMayStartItAgain) {
    int ends = 0;
    cd.onEnd += engine::Delegate<void()>([&] {
        // The cooldown is idle by now, so Start begins a full new run from 1 to 2. The counter
        // limits this to one restart; without it each end would start another.
        if (++ends == 1) cd.Start();
    });
    cd.Set(1, true);
    RunTo(5);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(journal, (Lines{"start 1 at 0", "end at 1 running false", "start 1 at 1", "end at 2 running false"}));
}

TEST_F(CDTimerTest, FailingStartSubscriberReachesTheCallerWithTheCooldownRunning) {
    cd.onStart += engine::Delegate<void(float)>([](float) { throw std::runtime_error("start"); });
    // The exception reaches the caller of Set, but the end is already scheduled, so the cooldown
    // still runs and stops at 1.
    EXPECT_THROW(cd.Set(1, true), std::runtime_error);
    EXPECT_TRUE(cd.isRunning());
    RunTo(1);
    EXPECT_FALSE(cd.isRunning());
}

TEST_F(CDTimerTest, FailingEndSubscriberGoesToTheFrameLoopWithTheCooldownIdle) {
    // This end is raised from the frame loop, which logs the exception instead of passing it to
    // the test. The subscriber added after it is not reached.
    cd.onEnd += engine::Delegate<void()>([]() { throw std::runtime_error("end"); });
    cd.onEnd += engine::Delegate<void()>([this] { Note("after the failing one"); });
    cd.Set(0.5f, true);
    RunTo(1);
    EXPECT_FALSE(cd.isRunning());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "end"));
    EXPECT_EQ(journal.back(), "end at 0.5 running false") << "a failure stops the raise";
}

TEST_F(CDTimerTest, DisposeClearsTheEndAndDropsSubscribers) {
    cd.Set(1, true);
    cd.Dispose();
    EXPECT_FALSE(cd.isRunning());
    // The cooldown works again after Dispose, but with no subscribers left this run adds nothing
    // to the journal.
    cd.Set(1, true);
    RunTo(3);
    EXPECT_EQ(journal, (Lines{"start 1 at 0"}));
}

TEST_F(CDTimerTest, DestroyedWhileRunningLeavesNoTimeOutBehind) {
    auto owned = std::make_unique<Timer::CDTimer>();
    owned->Set(1, true);
    // Destruction must cancel the end that is due at 1, because nothing else stops it from firing.
    owned.reset();
    RunTo(2);  // the sanitizer build catches a call into the freed cooldown
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace timer_testing
