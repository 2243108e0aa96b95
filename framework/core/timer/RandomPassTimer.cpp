/*
 * Draws a new length at each argument-less start, including the restart in CheckAndReset.
 */
#include "framework/core/timer/RandomPassTimer.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

void Timer::RandomPassTimer::Start() {
    duration = engine::Random::Range(randomFrom, randomTo);
    _startTime = engine::Time::Now();
}
