/*
 * Checks a hand-driven clock against fixed expectations, and the operating system's clock against
 * loose bounds. Wall time and monotonic time are separate readings: advancing moves both, while
 * setting the UTC time moves only the first. The current clock is state shared beyond a single
 * test, so whatever replaces it has to put the old one back.
 */
#include "engine/core/Clock.h"

#include "engine/base/Failure.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

const Clock::TimePoint kNewYear = sys_days{2024y / January / 1};

TEST(Clock, FixedClockMovesOnlyWhenTold) {
    FixedClock clock(kNewYear + 20h, 8h);
    EXPECT_EQ(clock.UtcNow(), kNewYear + 20h);
    EXPECT_EQ(clock.MonotonicNow(), 0ns);

    clock.Advance(1500ms);
    EXPECT_EQ(clock.UtcNow(), kNewYear + 20h + 1500ms);
    // A tick is 100 ns, so 1,500,000,000 ns make 15,000,000 ticks.
    EXPECT_EQ(clock.MonotonicTicks(), 15'000'000);

    clock.SetUtc(kNewYear);  // the user sets the clock back: durations are not affected
    EXPECT_EQ(clock.UtcNow(), kNewYear);
    EXPECT_EQ(clock.MonotonicNow(), 1500ms);

    // Monotonic time may not run backwards; the refused step leaves both readings as they were.
    EXPECT_THROW(clock.Advance(-1ns), InvalidArgument);
    EXPECT_EQ(clock.UtcNow(), kNewYear);
    EXPECT_EQ(clock.MonotonicNow(), 1500ms);
}

TEST(Clock, LocalCalendarUsesTheOffset) {
    FixedClock clock(kNewYear + 20h, 8h);  // 20:00 UTC is 04:00 of the next day at UTC+8
    const LocalTime local = clock.LocalNow();
    EXPECT_EQ(local.utc, kNewYear + 20h);
    EXPECT_EQ(year_month_day{floor<days>(local.Wall())}, 2024y / January / 2);

    // 20:00 UTC minus five hours is 15:00, so the date falls back to January 1.
    clock.SetUtcOffset(-5h);
    EXPECT_EQ(year_month_day{floor<days>(clock.LocalNow().Wall())}, 2024y / January / 1);
}

TEST(Clock, TicksAreHundredsOfNanoseconds) {
    EXPECT_EQ(Clock::UnixTicks(sys_days{1970y / January / 2}), 864'000'000'000);
    EXPECT_EQ(Clock::UnixTicks(sys_days{1970y / January / 1} - 1s), -10'000'000);
    // 250 ns are two and a half ticks; the remainder is dropped.
    EXPECT_EQ(Clock::ToTicks(250ns), 2);
}

TEST(Clock, ScopesInstallAndRestoreTheCurrentClock) {
    const auto outer = Clock::Current();
    {
        auto fixed = std::make_shared<FixedClock>(kNewYear);
        ClockScope scope(fixed);
        EXPECT_EQ(Clock::Current()->UtcNow(), kNewYear);
        {
            ClockScope inner(std::make_shared<FixedClock>(kNewYear + 24h));
            EXPECT_EQ(Clock::Current()->UtcNow(), kNewYear + 24h);
        }
        fixed->Advance(1s);
        EXPECT_EQ(Clock::Current()->UtcNow(), kNewYear + 1s);
    }
    EXPECT_EQ(Clock::Current(), outer);

    // Null selects the system clock. No scope guards this call, so the returned clock is put back
    // by hand.
    const auto previous = Clock::Use(nullptr);
    EXPECT_EQ(Clock::Current(), Clock::System());
    Clock::Use(previous);
}

TEST(Clock, SystemClockReadsTheOperatingSystem) {
    const auto& clock = *Clock::System();
    const auto before = system_clock::now();
    const auto utc = clock.UtcNow();
    EXPECT_LE(before, utc);
    EXPECT_LT(utc - before, 10s);
    EXPECT_LE(abs(clock.LocalNow().utcOffset), 14h);
    const auto first = clock.MonotonicNow();
    EXPECT_LE(first, clock.MonotonicNow());
}

}  // namespace
}  // namespace engine
