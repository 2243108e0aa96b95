/*
 * Pins time with a FixedClock, installed through a ClockScope, and checks that the Timestamp
 * readers count whole units from the 1970 UTC epoch. Timestamp takes no clock argument, so each
 * SetUtc changes what the expectations after it read.
 */
#include "framework/core/timer/Timestamp.h"

#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono;
using engine::Clock;

Clock::TimePoint At(seconds sinceEpoch) { return Clock::TimePoint(sinceEpoch); }

TEST(Timestamp, WholeUnitsSince1970Utc) {
    auto clock = std::make_shared<engine::FixedClock>(At(hours(24)));
    engine::ClockScope scope(clock);
    EXPECT_EQ(Timestamp::Day(), 1);
    clock->SetUtc(At(hours(24) - seconds(1)));
    EXPECT_EQ(Timestamp::Day(), 0);
    clock->SetUtcOffset(hours(8));  // the local time zone plays no part
    EXPECT_EQ(Timestamp::Day(), 0);

    clock->SetUtc(At(seconds(1700000000)) + milliseconds(789));
    // 1700000000 s divided by 86400 s per day is 19675.9, cut to 19675.
    EXPECT_EQ(Timestamp::Day(), 19675);
    EXPECT_EQ(Timestamp::SecondL(), 1700000000);
    EXPECT_EQ(Timestamp::Second(), 1700000000);
    EXPECT_EQ(Timestamp::MilliSecondL(), 1700000000789);
    // The count needs more than 32 bits, so the narrow form keeps the low 32: 3487918869, which
    // reads as -807048427 when signed.
    EXPECT_EQ(Timestamp::MilliSecond(), static_cast<int32_t>(1700000000789 & 0xFFFFFFFF));

    clock->SetUtc(At(seconds(-1)) + milliseconds(400));  // 0.6 s before 1970: truncated toward zero
    EXPECT_EQ(Timestamp::SecondL(), 0);
    EXPECT_EQ(Timestamp::MilliSecondL(), -600);
    EXPECT_EQ(Timestamp::Day(), 0);
}

TEST(Timestamp, SecondWrapsPast2038) {
    auto clock = std::make_shared<engine::FixedClock>(At(seconds(2147483648LL)));
    engine::ClockScope scope(clock);
    EXPECT_EQ(Timestamp::SecondL(), 2147483648LL);
    // One past INT32_MAX wraps to the most negative value.
    EXPECT_EQ(Timestamp::Second(), INT32_MIN);
}

}  // namespace
