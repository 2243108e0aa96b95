/*
 * Checks the timing log by moving a fixed clock by hand and comparing the exact text written. The
 * constructor sets the first mark, Record adds a named one, and Stop freezes the time and writes
 * the summary if asked. Each line shows the time since the mark before it, and the total runs from
 * the first mark to the last.
 */
#include "framework/core/timer/Stopwatch.h"

#include "framework/core/timer/Timer.h"
#include "engine/base/Log.h"
#include "engine/core/Clock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono;

static_assert(std::is_same_v<Timer::Stopwatch, Stopwatch>, "the timing log is reached through the timer service too");

class StopwatchTest : public ::testing::Test {
protected:
    // Must stay before scope_, whose initializer uses it.
    std::shared_ptr<engine::FixedClock> clock_ = std::make_shared<engine::FixedClock>();
    engine::ClockScope scope_{clock_};
    engine::LogCapture log_;
};

// The summary is one entry; the log writes its line breaks as "\n", so it stays one line.
TEST_F(StopwatchTest, SummaryOfTheMarks) {
    Stopwatch watch("Game");
    clock_->Advance(milliseconds(5));
    watch.Record("InitConfig");
    clock_->Advance(microseconds(7250));
    watch.Record("InitData");
    clock_->Advance(seconds(3));  // after the last mark: not counted
    watch.Stop(true);
    ASSERT_EQ(log_.Entries().size(), 1u);
    EXPECT_EQ(log_.Entries()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(
        log_.Entries()[0].text,
        "<color=#ff00ff>[Stopwatch][Game]</color> Totle 12.2500ms\\nInitConfig : 5.0000ms\\nInitData : 7.2500ms\\n");
}

TEST_F(StopwatchTest, ThousandsAreGroupedAndStoppedTimeIsKept) {
    Stopwatch watch("Long");
    clock_->Advance(microseconds(1234567891));  // 1,234,567.891 ms
    watch.Record("load");
    watch.Stop(false);
    EXPECT_TRUE(log_.Entries().empty());
    // These ten seconds fall after Stop, so the late mark adds 0.0000ms and the total does not
    // change.
    clock_->Advance(seconds(10));
    watch.Record("late");  // carries the stopped time
    watch.Stop(true);
    ASSERT_EQ(log_.Entries().size(), 1u);
    EXPECT_EQ(log_.Entries()[0].text,
              "<color=#ff00ff>[Stopwatch][Long]</color> Totle 1,234,567.8910ms\\nload : 1,234,567.8910ms\\nlate : "
              "0.0000ms\\n");
}

TEST_F(StopwatchTest, OnlyTheFirstMark) {
    Stopwatch watch("Empty");
    // With no Record there is no later mark to measure to, so the 40 ms are left out of the total.
    clock_->Advance(milliseconds(40));
    watch.Stop(true);
    ASSERT_EQ(log_.Entries().size(), 1u);
    EXPECT_EQ(log_.Entries()[0].text, "<color=#ff00ff>[Stopwatch][Empty]</color> Totle 0.0000ms\\n");
}

}  // namespace
