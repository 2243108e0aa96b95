/*
 * Supplies the real and the settable clock, and holds the one the whole process reads through
 * Current. The installed pointer sits behind a mutex and is filled with the system clock when
 * first needed. Use swaps it and hands back the old one, which a later Use can reinstall.
 */
#include "engine/core/Clock.h"

#include "engine/base/Failure.h"

#include <fmt/format.h>

#include <ctime>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct CurrentClock {
    std::mutex mutex;
    std::shared_ptr<Clock> clock;  // null until first read: the system clock
};

CurrentClock& State() {
    static CurrentClock state;
    return state;
}

}  // namespace

Clock::TimePoint SystemClock::UtcNow() const { return std::chrono::system_clock::now(); }

LocalTime SystemClock::LocalNow() const {
    // One reading serves both fields, so the offset belongs to exactly the instant returned; at
    // UTC+8 it is 28800 s.
    const TimePoint now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // localtime_r gives the offset in force at that instant (daylight saving included); without a zone, UTC.
    if (localtime_r(&seconds, &local) == nullptr) return {now, std::chrono::seconds{0}};
    return {now, std::chrono::seconds{local.tm_gmtoff}};
}

std::chrono::nanoseconds SystemClock::MonotonicNow() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

void FixedClock::Advance(std::chrono::nanoseconds step) {
    if (step < std::chrono::nanoseconds{0})
        throw InvalidArgument(
            fmt::format("clock: advance by [{}] ns, the monotonic clock never goes back", step.count()));
    // Where the wall clock's unit is coarser than a nanosecond, the cast drops the remainder; the
    // monotonic clock keeps it.
    utc_ += std::chrono::duration_cast<TimePoint::duration>(step);
    monotonic_ += step;
}

std::shared_ptr<Clock> Clock::System() {
    static const std::shared_ptr<Clock> system = std::make_shared<SystemClock>();
    return system;
}

std::shared_ptr<Clock> Clock::Current() {
    CurrentClock& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.clock) state.clock = System();
    return state.clock;
}

std::shared_ptr<Clock> Clock::Use(std::shared_ptr<Clock> clock) {
    if (!clock) clock = System();
    CurrentClock& state = State();
    std::lock_guard lock(state.mutex);
    // Never null: if nothing was installed or read yet, the previous clock is the system clock.
    std::shared_ptr<Clock> previous = state.clock ? std::move(state.clock) : System();
    state.clock = std::move(clock);
    return previous;
}

}  // namespace engine
