#include "framework/core/timer/Timestamp.h"

#include "engine/core/Clock.h"

#include <cmath>
#include <limits>

namespace {

// Ticks since 1970 times factor, truncated; a product outside 64 bits (a clock set absurdly far) is clamped.
int64_t Scaled(double factor) {
    const auto ticks = static_cast<double>(engine::Clock::UnixTicks(engine::Clock::Current()->UtcNow()));
    const double value = std::trunc(ticks * factor);
    if (!(value > -9.2233720368547758e18)) return std::numeric_limits<int64_t>::min();
    if (!(value < 9.2233720368547758e18)) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(value);
}

int32_t Low32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

}  // namespace

int32_t Timestamp::Day() { return Low32(Scaled(1.15740740740741e-12)); }  // one day is 864,000,000,000 ticks
int64_t Timestamp::SecondL() { return Scaled(1e-7); }
int32_t Timestamp::Second() { return Low32(SecondL()); }
int64_t Timestamp::MilliSecondL() { return Scaled(1e-4); }
int32_t Timestamp::MilliSecond() { return Low32(MilliSecondL()); }
