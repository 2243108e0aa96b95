/*
 * Checks that a debounce delays its action until calls have stopped for its whole wait time, in
 * the plain form and in the form that carries a value. Tests call Execute, or the callback from
 * Set, at chosen game times and then run frames until the wait is over. Failure, re-arming from
 * inside the action and destruction with a run pending are covered too.
 */
#include "framework/core/timer/Debounce.h"

#include "tests/framework/core/timer/TimerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace timer_testing {
namespace {

constexpr double kFrame = 0.05;

class DebounceTest : public TimerFixture {
protected:
    void Run(double until) { RunTo(until, kFrame); }
    // Calls f at each of the game times, running frames between them.
    template <class F>
    void CallAt(std::initializer_list<double> times, F f) {
        // Times must ascend, since Run only moves forward. A time already reached runs no frame,
        // so f is called at once.
        for (double t : times) {
            Run(t);
            f();
        }
    }
    std::vector<double> ran;  // game times of the runs
};

TEST_F(DebounceTest, BurstRunsOnceAfterTheLastCall) {
    // The last call at 0.6 plus the wait of 0.5 makes 1.1, and the run may come up to one frame
    // later.
    Timer::Debounce<> debounce(engine::Delegate<void()>([this] { ran.push_back(Now()); }), 0.5f);
    CallAt({0.0, 0.3, 0.6}, [&] { debounce.Execute(); });
    Run(3);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_GE(ran[0], 1.1 - 1e-6);
    EXPECT_LT(ran[0], 1.1 + kFrame);
}

TEST_F(DebounceTest, CallsFartherApartThanItsTimeEachRun) {
    Timer::Debounce<> debounce(engine::Delegate<void()>([this] { ran.push_back(Now()); }), 0.5f);
    CallAt({0.0, 1.0}, [&] { debounce.Execute(); });
    Run(3);
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(DebounceTest, SetGivesACallbackThatKeepsTheDebounceAlive) {
    int runs = 0;
    auto callback = Timer::Debounce<>::Set(engine::Delegate<void()>([&] { ++runs; }), 0.2f);
    callback();
    callback();
    callback = nullptr;  // the pending run still holds it
    Run(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(DebounceTest, ValueFormRunsWithTheLastValue) {
    std::vector<int> got;
    auto callback = Timer::Debounce<int>::Set(engine::Delegate<void(int)>([&](int v) { got.push_back(v); }), 0.5f);
    // CallAt keeps a single copy of this mutable lambda, so n goes 1, 2, 3 across the calls.
    CallAt({0.0, 0.1, 0.2}, [&, n = 0]() mutable { callback(++n); });
    Run(2);
    EXPECT_EQ(got, std::vector<int>{3});
}

// Sums the values of a burst instead of keeping the last.
class SumDebounce : public Timer::Debounce<int> {
public:
    using Timer::Debounce<int>::Debounce;

protected:
    // A timer of -1 means no run is pending, so the value opens a new burst. This needs OnValue to
    // be called before Execute arms the timer.
    void OnValue(int t) override { value = timer == -1 ? t : value + t; }
};

TEST_F(DebounceTest, SubclassCombinesTheValues) {
    std::vector<int> got;
    SumDebounce sum(engine::Delegate<void(int)>([&](int v) { got.push_back(v); }), 0.5f);
    for (int v : {1, 2, 3}) sum.Execute(v);
    Run(1);
    // The burst of 1, 2, 3 has already run as 6, so 10 must start a new sum and not give 16.
    sum.Execute(10);
    Run(2);
    EXPECT_EQ(got, (std::vector<int>{6, 10}));
}

TEST_F(DebounceTest, FailingActionGoesToTheFrameLoopAndTheNextCallReArms) {
    bool fail = true;
    Timer::Debounce<> debounce(engine::Delegate<void()>([&] {
                                   ran.push_back(Now());
                                   if (fail) throw std::runtime_error("debounced");
                               }),
                               0.2f);
    debounce.Execute();
    Run(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "debounced"));
    fail = false;
    debounce.Execute();
    Run(2);
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(DebounceTest, DestroyedWithARunPendingRunsNothing) {
    int runs = 0;
    auto debounce = std::make_unique<Timer::Debounce<>>(engine::Delegate<void()>([&] { ++runs; }), 0.2f);
    // Added after the constructor's action, so each run is counted first and then arms the next
    // one.
    debounce->onExecute += engine::Delegate<void()>([&] { debounce->Execute(); });  // re-arms from inside
    debounce->Execute();
    Run(0.25);
    EXPECT_EQ(runs, 1);
    debounce.reset();  // with the run armed from inside still pending
    Run(1);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace timer_testing
