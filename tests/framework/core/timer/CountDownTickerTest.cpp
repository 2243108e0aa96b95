/*
 * Drives a countdown ticker through simulated frames and checks its journal of ticks and
 * time-outs. The fixture hooks both callbacks, so each test calls Run, moves the game clock with
 * RunTo and compares text. Times are whole seconds reached in quarter-second frames, which keeps
 * the clock exact.
 */
#include "framework/core/timer/CountDownTicker.h"

#include "tests/framework/core/timer/TimerFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace timer_testing {
namespace {

class CountDownTickerTest : public TimerFixture {
protected:
    CountDownTickerTest() {
        ticker.onTick = [this] { Note(ticker.GetTimeTxt(":")); };
        ticker.onTimeOut = [this] { Note("out at " + std::to_string(static_cast<int>(Now()))); };
    }
    CountDownTicker ticker;
};

TEST_F(CountDownTickerTest, CountsDownMinutesAndSeconds) {
    RunTo(1.0);
    ticker.Run(65);
    EXPECT_EQ(journal, (std::vector<std::string>{"1:05"})) << "the first tick comes inside Run";
    RunTo(2.0);
    EXPECT_EQ(journal.back(), "1:04");
    // Six seconds after the start 65 has become 59, so this crosses the borrow from the minute.
    RunTo(7.0);
    EXPECT_EQ(journal.back(), "0:59");
    RunTo(66.0);
    EXPECT_EQ(journal.back(), "0:00");
    RunTo(67.0);
    EXPECT_EQ(journal.back(), "out at 67");
    EXPECT_EQ(journal.size(), 67u);  // 66 ticks, then the time-out
    RunTo(70.0);
    EXPECT_EQ(journal.size(), 67u) << "stopped by itself";
}

TEST_F(CountDownTickerTest, ZeroSecondsAndRestarts) {
    ticker.Run(0);
    RunTo(1.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"0:00", "out at 1"}));
    journal.clear();

    // At 1.0 this notes 0:10 and at 2.0 it notes 0:09. Run(3) then ticks at once, so 0:03 follows
    // without a 0:08.
    ticker.Run(10);
    RunTo(2.0);
    ticker.Run(3);  // restarts; the old interval is gone
    RunTo(4.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"0:10", "0:09", "0:03", "0:02", "0:01"}));
    ticker.Dispose();
    RunTo(8.0);
    EXPECT_EQ(journal.size(), 5u);
    EXPECT_EQ(ticker.GetTimeTxt(" - "), "0 - 01");
}

TEST_F(CountDownTickerTest, ANegativeCountStartsFromZero) {
    // Plain division by 60 would leave -5 with negative seconds, -60 with negative minutes and -61
    // with both.
    for (int count : {-5, -60, -61}) {
        journal.clear();
        const double start = Now();
        ticker.Run(count);
        EXPECT_EQ(ticker.m, 0) << count;
        EXPECT_EQ(ticker.s, 0) << count;
        RunTo(start + 1.0);
        EXPECT_EQ(journal,
                  (std::vector<std::string>{"0:00", "out at " + std::to_string(static_cast<int>(start + 1.0))}))
            << count << ": runs as a countdown from 0";
    }
}

TEST_F(CountDownTickerTest, AFailingTickEndsTheInterval) {
    ticker.onTick = [this] {
        Note(ticker.GetTimeTxt(":"));
        // The throw comes after the note, so 0:04 is still journalled before the interval ends.
        if (ticker.s == 4) throw std::runtime_error("tick");
    };
    ticker.Run(5);
    RunTo(4.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"0:05", "0:04"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
    ticker.Run(1);  // Run clears the ended interval and starts again
    RunTo(6.0);
    EXPECT_EQ(journal.back(), "out at 6");
}

}  // namespace
}  // namespace timer_testing
