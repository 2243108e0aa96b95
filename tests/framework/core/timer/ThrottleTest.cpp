/*
 * Checks that a throttle runs its action at most once per window, at the end of the window. The
 * first call opens the window and further calls inside it are absorbed, though the value form
 * keeps the latest value. Unlike a debounce, a later call does not push the run back. The failure
 * tests make sure that a throwing action does not leave the window closed to later calls.
 */
#include "framework/core/timer/Throttle.h"

#include "tests/framework/core/timer/TimerFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace timer_testing {
namespace {

constexpr double kFrame = 0.05;

class ThrottleTest : public TimerFixture {
protected:
    void Run(double until) { RunTo(until, kFrame); }
    std::vector<double> ran;
};

TEST_F(ThrottleTest, RunsOncePerWindowAtItsEnd) {
    Timer::Throttle<> throttle(engine::Delegate<void()>([this] { ran.push_back(Now()); }), 0.5f);
    // The call at 0.0 opens a window until 0.5 and the one at 0.3 is absorbed. The call at 0.6
    // comes after that run and opens a window until 1.1.
    for (double t : {0.0, 0.3, 0.6}) {
        Run(t);
        throttle.Execute();
        // A run inside Execute would have recorded the current time, making ran.back() equal to
        // Now().
        EXPECT_TRUE(ran.empty() || ran.back() < Now()) << "never at the call that opens a window";
    }
    Run(3);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_NEAR(ran[0], 0.5, kFrame + 1e-6);
    EXPECT_NEAR(ran[1], 1.1, kFrame + 1e-6) << "the call at 0.6 opened a new window";
}

TEST_F(ThrottleTest, ValueFormReportsTheLastValueOfTheWindowOnce) {
    std::vector<int> got;
    auto callback = Timer::Throttle<int>::Set(engine::Delegate<void(int)>([&](int v) { got.push_back(v); }), 1);
    for (int v : {1, 2, 3}) callback(v);
    Run(3);
    EXPECT_EQ(got, std::vector<int>{3});
}

TEST_F(ThrottleTest, CallFromInsideTheActionIsAbsorbed) {
    Timer::Throttle<> throttle(engine::Delegate<void()>([this] { ran.push_back(Now()); }), 0.2f);
    // If this call opened a window, the action would repeat about every 0.2 s and ran would grow
    // well past one entry.
    throttle.onExecute += engine::Delegate<void()>([&] { throttle.Execute(); });
    throttle.Execute();
    Run(2);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(ThrottleTest, ActionThatFailsOnceDoesNotAbsorbLaterCalls) {
    bool fail = true;
    Timer::Throttle<> throttle(engine::Delegate<void()>([&] {
                                   ran.push_back(Now());
                                   // exchange returns the old flag and clears it, so only the
                                   // first run throws.
                                   if (std::exchange(fail, false)) throw std::runtime_error("throttled");
                               }),
                               0.2f);
    throttle.Execute();
    Run(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "throttled"));
    throttle.Execute();
    Run(2);
    throttle.Execute();
    Run(3);
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(ThrottleTest, ValueFormAfterAFailureStillReports) {
    std::vector<int> got;
    Timer::Throttle<int> throttle(engine::Delegate<void(int)>([&](int v) {
                                      got.push_back(v);
                                      // The value is stored before the throw, so the failed report
                                      // of 1 still appears in got.
                                      if (v == 1) throw std::runtime_error("first");
                                  }),
                                  0.2f);
    throttle.Execute(1);
    Run(1);
    throttle.Execute(2);
    Run(2);
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace timer_testing
