/*
 * Checks a loop timer whose period can be changed while it runs. Setting a different period starts
 * the loop, Stop ends it, and Start resumes it with the stored period after an optional delay. The
 * fixture records the game time of each onLoop call, and the tests compare that list with the
 * expected times. Restarts, changes made by a subscriber, failures and destruction all show up as
 * calls that are present or absent.
 */
#include "framework/core/timer/FixableLoopTimer.h"

#include "tests/framework/core/timer/TimerFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace timer_testing {
namespace {

constexpr double kFrame = 1.0 / 64;  // exact in binary, so the clock reads round times

class FixableLoopTimerTest : public TimerFixture {
protected:
    FixableLoopTimerTest() : loop(engine::Delegate<void()>([this] { at.push_back(Now()); })) {}

    void Run(double until) { RunTo(until, kFrame); }

    // Declared before loop so that it is built first and destroyed last, because the loop's
    // delegate writes to it.
    std::vector<double> at;  // game times of the onLoop calls
    Timer::FixableLoopTimer loop;
};

// Call times within a frame of the expected ones, as the loop runs late by up to a frame per period.
auto Near(std::vector<double> expected) {
    // Pointwise also compares the lengths, so an extra or absent call fails the match. The
    // tolerance is 1.5 / 64, about 0.023 s.
    return ::testing::Pointwise(::testing::DoubleNear(1.5 * kFrame), std::move(expected));
}

TEST_F(FixableLoopTimerTest, NothingStartsTheLoopByItself) {
    Timer::FixableLoopTimer withPeriod(0.2f, engine::Delegate<void()>([this] { at.push_back(Now()); }));
    EXPECT_EQ(withPeriod.loopTime(), 0.0f) << "a constructor's loop time is not stored";
    Run(2);
    EXPECT_TRUE(at.empty());
}

TEST_F(FixableLoopTimerTest, PeriodChangeRestartsTheLoopFromTheChange) {
    loop.loopTime(1);
    Run(2.2);
    // The old period would have called at 3. Counting afresh from 2.2 gives 2.7 and 3.2 instead.
    loop.loopTime(0.5f);
    Run(3.3);
    EXPECT_THAT(at, Near(std::vector<double>{1, 2, 2.7, 3.2}));
}

TEST_F(FixableLoopTimerTest, SamePeriodAfterStopDoesNotRestart) {
    loop.loopTime(1);
    Run(1.5);
    loop.Stop();
    loop.loopTime(1);
    Run(4);
    EXPECT_EQ(at.size(), 1u);
    EXPECT_EQ(loop.loopTime(), 1.0f) << "the period stays";

    loop.loopTime(0.5f);  // a different value does
    Run(4.75);
    EXPECT_EQ(at.size(), 2u);
    loop.Stop();
    // The stored period of 0.5 is used again, so the start at 4.75 gives calls at 5.25 and 5.75.
    loop.Start(0);  // and so does a start without delay
    Run(6);
    EXPECT_THAT(at, Near(std::vector<double>{1, 4.5, 5.25, 5.75}));
}

TEST_F(FixableLoopTimerTest, StartAfterADelay) {
    loop.loopTime(1);
    loop.Stop();
    // The delay comes before the first full period: 0.5 + 1 makes 1.5.
    loop.Start(0.5f);
    Run(3.6);
    EXPECT_THAT(at, Near(std::vector<double>{1.5, 2.5, 3.5}));
}

TEST_F(FixableLoopTimerTest, StopDuringTheStartDelayMeansNoLoop) {
    loop.loopTime(1);
    loop.Stop();
    loop.Start(0.5f);
    Run(0.2);
    loop.Stop();
    Run(5);
    EXPECT_TRUE(at.empty());
}

TEST_F(FixableLoopTimerTest, SubscriberMayChangeThePeriodOrStop) {
    // Runs after the constructor's delegate, so at already includes the current call when its size
    // is read.
    loop.onLoop += engine::Delegate<void()>([this] {
        if (at.size() == 1) loop.loopTime(0.25f);
        if (at.size() == 3) loop.Stop();
    });
    loop.loopTime(1);
    Run(4);
    EXPECT_THAT(at, Near(std::vector<double>{1, 1.25, 1.5}));
}

TEST_F(FixableLoopTimerTest, FailingSubscriberEndsTheLoopUntilItIsStartedOver) {
    bool fail = true;
    loop.onLoop += engine::Delegate<void()>([&] {
        if (fail) throw std::runtime_error("loop step");
    });
    loop.loopTime(0.5f);
    Run(3);
    EXPECT_EQ(at.size(), 1u) << "not raised again";
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
    fail = false;
    // The period has to differ from 0.5 here, since setting the same value does not restart a
    // loop. From 3 the calls come at 4 and 5.
    loop.loopTime(1);
    Run(5);
    EXPECT_THAT(at, Near(std::vector<double>{0.5, 4, 5}));
}

TEST_F(FixableLoopTimerTest, DisposeStopsAndDropsSubscribers) {
    loop.loopTime(0.5f);
    Run(0.5);
    loop.Dispose();
    loop.Start(0);
    Run(3);
    EXPECT_EQ(at.size(), 1u);
}

TEST_F(FixableLoopTimerTest, DestroyedWhileLoopingLeavesNoIntervalBehind) {
    int calls = 0;
    auto owned = std::make_unique<Timer::FixableLoopTimer>(engine::Delegate<void()>([&] { ++calls; }));
    owned->loopTime(0.25f);
    Run(0.5);
    owned.reset();
    Run(2);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace timer_testing
