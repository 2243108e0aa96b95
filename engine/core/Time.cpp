/*
 * Static accessors that look up the current engine on each call and keep nothing themselves.
 * Getters read its TimeState; setters check the value first and throw before anything is stored,
 * so a rejected value leaves the old one in place.
 */
#include "engine/core/Time.h"

#include "engine/base/Failure.h"
#include "engine/core/Engine.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {
namespace {

const TimeState& Read() { return Engine::Current().TimeData(); }

}  // namespace

double Time::Now() {
    const TimeState& t = Read();
    // With fixedTime 1.00 and time 1.01, this gives 1.00 inside a fixed step and 1.01 outside it.
    return t.inFixedStep ? t.fixedTime : t.time;
}

double Time::DeltaTime() {
    const TimeState& t = Read();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}

double Time::UnscaledTime() { return Read().unscaledTime; }
double Time::UnscaledDeltaTime() { return Read().unscaledDeltaTime; }
double Time::FixedTime() { return Read().fixedTime; }
double Time::FixedDeltaTime() { return Read().fixedDeltaTime; }
double Time::TimeScale() { return Read().timeScale; }
double Time::MaximumDeltaTime() { return Read().maximumDeltaTime; }
std::int64_t Time::FrameCount() { return Read().frameCount; }

// The smallest step accepted, 0.0001 s, fits about 3,333 times into the default longest frame of
// 1/3 s.
void Time::FixedDeltaTime(double seconds) {
    // NOTE: a floor of 0.1 ms, so that one slow frame can never ask for millions of fixed steps.
    if (!(std::isfinite(seconds) && seconds >= 1e-4))
        throw InvalidArgument(
            fmt::format("time: fixed step [{}] is not a number of seconds of at least 0.0001", seconds));
    Engine::Current().time_.fixedDeltaTime = seconds;
}

void Time::TimeScale(double scale) {
    // NaN and infinity fail isfinite; both ends of the range, 0 and 100, pass.
    if (!(std::isfinite(scale) && scale >= 0 && scale <= 100))
        throw InvalidArgument(fmt::format("time: time scale [{}] is outside 0..100", scale));
    Engine::Current().time_.timeScale = scale;
}

void Time::MaximumDeltaTime(double seconds) {
    if (!(std::isfinite(seconds) && seconds > 0))
        throw InvalidArgument(
            fmt::format("time: maximum frame length [{}] is not a positive number of seconds", seconds));
    Engine::Current().time_.maximumDeltaTime = seconds;
}

double Time::RealtimeSinceStartup() {
    Engine& engine = Engine::Current();
    // Reads the clock afresh, so two calls in one frame can differ. A reading of 105 with an
    // origin of 100 gives 5.
    return engine.RealtimeNow() - engine.time_.realtimeOrigin;
}

}  // namespace engine
