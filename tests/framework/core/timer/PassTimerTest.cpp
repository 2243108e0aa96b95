/*
 * Checks timers that are polled for whether their time has passed and call nothing themselves.
 * Start begins a period, hasPass reads it, and CheckAndReset also begins the next one when the
 * answer is true. The random variant takes a new length at each start.
 */
#include "framework/core/timer/PassTimer.h"

#include "tests/framework/core/timer/TimerFixture.h"
#include "framework/core/timer/RandomPassTimer.h"

#include <gtest/gtest.h>

namespace timer_testing {
namespace {

class PassTimerTest : public TimerFixture {};

TEST_F(PassTimerTest, FreshTimerCountsFromGameTimeZero) {
    Timer::PassTimer pass(3);
    RunTo(2.75);
    EXPECT_FALSE(pass.hasPass());
    RunTo(3);
    EXPECT_TRUE(pass.hasPass());
}

TEST_F(PassTimerTest, CheckAndResetStartsTheNextPeriodAtThePollThatFoundItPassed) {
    Timer::PassTimer pass;
    pass.Start(1);
    std::vector<double> trueAt;
    for (int i = 0; i < 12; ++i) {
        // The period from 1.2 ends at 2.2 and is found at 2.4. Counting from the due times 1, 2, 3
        // would have answered at 2.1 instead.
        StepFrames(1, 0.3);
        if (pass.CheckAndReset()) trueAt.push_back(Now());
    }
    ASSERT_EQ(trueAt.size(), 3u);
    EXPECT_NEAR(trueAt[0], 1.2, 1e-9);
    // Each period starts at the frame that found the last one passed: lateness is not made up.
    EXPECT_NEAR(trueAt[1], 2.4, 1e-9);
    EXPECT_NEAR(trueAt[2], 3.6, 1e-9);
}

TEST_F(PassTimerTest, RandomLengthIsDrawnAtEveryStart) {
    Timer::RandomPassTimer pass(2, 4);
    EXPECT_EQ(pass.duration, 0.0f) << "no length before the first start";
    std::vector<float> lengths;
    for (int i = 0; i < 50; ++i) {
        pass.Start();
        lengths.push_back(pass.duration);
        EXPECT_GE(pass.duration, 2.0f);
        EXPECT_LE(pass.duration, 4.0f);
    }
    EXPECT_NE(lengths.front(), lengths.back());
}

TEST_F(PassTimerTest, RandomPassNeverAnswersTwiceWithinItsShortestLength) {
    Timer::RandomPassTimer pass(2, 4);
    pass.Start();
    // Far enough back for the first pass to meet the two-second bound as well.
    double last = -10;
    int passes = 0;
    for (int i = 0; i < 400; ++i) {
        StepFrames(1, 0.25);
        if (!pass.CheckAndReset()) continue;
        EXPECT_GE(Now() - last, 2.0 - 1e-9);
        last = Now();
        ++passes;
    }
    // The loop covers 100 s. Even with 4.25 s per pass, the longest length plus one frame, there
    // are 23 passes.
    EXPECT_GE(passes, 20);
}

}  // namespace
}  // namespace timer_testing
