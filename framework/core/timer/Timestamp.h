#pragma once

#include <cstdint>

// The wall-clock time (engine::Clock::Current(), UTC) as whole units since 1970-01-01 00:00:00 UTC, read at each
// call. The day number changes at midnight UTC, whatever the device's time zone. Safe from any thread.
// - Each value is the clock's 100 ns ticks, in double, times a factor, truncated toward zero.
// - The 32-bit forms keep the low 32 bits of the 64-bit value: Second fits until 2038-01-19, MilliSecond never
//   does (use MilliSecondL).
class Timestamp {
public:
    Timestamp() = delete;

    static int32_t Day();
    static int64_t SecondL();
    static int32_t Second();
    static int64_t MilliSecondL();
    static int32_t MilliSecond();
};
