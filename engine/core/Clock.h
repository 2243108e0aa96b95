#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace engine {

// A reading of the local wall clock: the instant, and how far local time is ahead of UTC at that instant.
struct LocalTime {
    std::chrono::system_clock::time_point utc;
    std::chrono::seconds utcOffset{0};  // local minus UTC, e.g. +8 h in China; changes with daylight saving

    // The local date and time of day as a calendar reads them, e.g. year_month_day{floor<days>(Wall())}.
    std::chrono::local_time<std::chrono::system_clock::duration> Wall() const {
        return std::chrono::local_time<std::chrono::system_clock::duration>(utc.time_since_epoch() + utcOffset);
    }
};

// The wall clock (UTC and local) and the monotonic clock, behind one interface so that tests fix them.
// - Read time through Clock::Current(); install another clock with Use or a ClockScope.
// - The wall clock may jump (the user sets the time); the monotonic clock only goes forward, for durations.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;  // 100 ns, ten million a second

    virtual ~Clock() = default;

    // --- reading ---
    virtual TimePoint UtcNow() const = 0;
    virtual LocalTime LocalNow() const = 0;
    // Time since an arbitrary start (the boot, for the system clock).
    virtual std::chrono::nanoseconds MonotonicNow() const = 0;
    std::int64_t MonotonicTicks() const { return ToTicks(MonotonicNow()); }

    // --- the process-wide clock (safe from any thread) ---
    // The clock in use; keep the pointer only within the call that asked for it.
    static std::shared_ptr<Clock> Current();
    // Installs clock (null: the system clock) and returns the previous one.
    static std::shared_ptr<Clock> Use(std::shared_ptr<Clock> clock);
    static std::shared_ptr<Clock> System();

    // --- 100 ns ticks ---
    // Truncated toward zero, like a stopwatch's elapsed ticks.
    static std::int64_t ToTicks(std::chrono::nanoseconds duration) {
        return std::chrono::duration_cast<Ticks>(duration).count();
    }
    // Ticks since 1970-01-01 00:00:00 UTC, negative before it.
    static std::int64_t UnixTicks(TimePoint utc) {
        return std::chrono::duration_cast<Ticks>(utc.time_since_epoch()).count();
    }
};

// The operating system's clocks.
class SystemClock final : public Clock {
public:
    TimePoint UtcNow() const override;
    LocalTime LocalNow() const override;
    std::chrono::nanoseconds MonotonicNow() const override;
};

// A clock that reads what the test set: it moves only by SetUtc, SetUtcOffset and Advance.
class FixedClock final : public Clock {
public:
    explicit FixedClock(TimePoint utc = TimePoint{}, std::chrono::seconds utcOffset = std::chrono::seconds{0})
        : utc_(utc), utcOffset_(utcOffset) {}

    TimePoint UtcNow() const override { return utc_; }
    LocalTime LocalNow() const override { return {utc_, utcOffset_}; }
    std::chrono::nanoseconds MonotonicNow() const override { return monotonic_; }

    // Sets the wall clock alone, as when the user changes the time: the monotonic clock stays.
    void SetUtc(TimePoint utc) { utc_ = utc; }
    void SetUtcOffset(std::chrono::seconds utcOffset) { utcOffset_ = utcOffset; }
    // Moves the wall clock and the monotonic clock forward together; a negative step throws InvalidArgument.
    void Advance(std::chrono::nanoseconds step);

private:
    TimePoint utc_;
    std::chrono::seconds utcOffset_;
    std::chrono::nanoseconds monotonic_{0};  // starts at 0 whatever the wall clock reads
};

// Installs a clock for the life of the scope, then puts the previous one back.
class ClockScope {
public:
    explicit ClockScope(std::shared_ptr<Clock> clock) : previous_(Clock::Use(std::move(clock))) {}
    ~ClockScope() { Clock::Use(std::move(previous_)); }
    ClockScope(const ClockScope&) = delete;
    ClockScope& operator=(const ClockScope&) = delete;

private:
    std::shared_ptr<Clock> previous_;
};

}  // namespace engine
