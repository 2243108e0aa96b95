/*
 * Polls the clock against a stored start time; CheckAndReset restarts through the virtual Start,
 * so a subclass can choose the next length.
 */
#include "framework/core/timer/PassTimer.h"

#include "engine/core/Time.h"

void Timer::PassTimer::Start(float duration) {
    this->duration = duration;
    _startTime = engine::Time::Now();
}

void Timer::PassTimer::Start() { _startTime = engine::Time::Now(); }

bool Timer::PassTimer::hasPass() const { return duration <= engine::Time::Now() - _startTime; }

bool Timer::PassTimer::CheckAndReset() {
    if (!hasPass()) return false;
    Start();
    return true;
}
