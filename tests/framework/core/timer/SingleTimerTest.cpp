/*
 * Checks a holder for at most one pending time-out. Run replaces whatever is waiting, while
 * Dispose and destruction cancel it. The holder already counts as free while its callback runs,
 * which lets the callback start a new run or destroy the holder.
 */
#include "framework/core/timer/SingleTimer.h"

#include "tests/framework/core/timer/TimerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace timer_testing {
namespace {

class SingleTimerTest : public TimerFixture {};

TEST_F(SingleTimerTest, ARunReplacesThePendingOne) {
    SingleTimer single;
    EXPECT_TRUE(single.isFree());
    single.Run(Noting("a"), 1.0f);
    RunTo(0.5);
    EXPECT_FALSE(single.isFree());
    // Replaces a, which was due at 1.0. The new wait counts from 0.5 and so ends at 1.5, which
    // to_string writes with six decimals.
    single.Run([&] { Note("b at " + std::to_string(Now()) + (single.isFree() ? " free" : " pending")); }, 1.0f);
    RunTo(3.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"b at 1.500000 free"}));
    EXPECT_TRUE(single.isFree());
}

TEST_F(SingleTimerTest, DisposeAndDestructionCancel) {
    SingleTimer single;
    single.Run(Noting("disposed"), 0.5f);
    single.Dispose();
    EXPECT_TRUE(single.isFree());
    {
        SingleTimer gone;
        gone.Run(Noting("gone"), 0.5f);
    }
    RunTo(2.0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SingleTimerTest, ARunFromTheCallbackKeepsItsOwnCallback) {
    SingleTimer single;
    single.Run(
        [&] {
            Note("first");
            single.Run(Noting("second"), 0.5f);
        },
        0.5f);
    RunTo(2.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SingleTimerTest, ACallbackMayDestroyItsHolder) {
    auto single = std::make_unique<SingleTimer>();
    single->Run(
        [&] {
            // The lambda still uses its captures after this, so the function being run must
            // outlive the holder that was given it.
            single.reset();
            Note("done");
        },
        0.25f);
    RunTo(1.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"done"}));
}

}  // namespace
}  // namespace timer_testing
