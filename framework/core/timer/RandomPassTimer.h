#pragma once

#include "framework/core/timer/PassTimer.h"

// A pass timer whose every start draws a new length in [randomFrom, randomTo] from the game's shared random
// generator (one draw per start).
class Timer::RandomPassTimer : public Timer::PassTimer {
public:
    RandomPassTimer() = default;
    RandomPassTimer(float randomFrom, float randomTo) : randomFrom(randomFrom), randomTo(randomTo) {}

    float randomFrom = 0;
    float randomTo = 0;

    using PassTimer::Start;
    // Draws the length, then starts the period now. The length stays 0 until the first start.
    void Start() override;
};
