#pragma once

#include "framework/core/timer/Timer.h"

// A polled test of whether a length of time has passed since the last start; it arms no timer. Times are seconds
// of scaled game time, and the start time is 0 until the first start.
class Timer::PassTimer {
public:
    PassTimer() = default;
    explicit PassTimer(float duration) : duration(duration) {}
    virtual ~PassTimer() = default;

    float duration = 0;

    // Sets the length and starts the period now.
    void Start(float duration);
    // Starts the period now.
    virtual void Start();
    // duration <= now - start.
    bool hasPass() const;
    // When the period has passed, starts the next one now (so late polls delay the periods after them) and answers
    // true; otherwise false, changing nothing. Meant to be polled once per frame or per loop.
    bool CheckAndReset();

protected:
    double _startTime = 0;  // game time of the last start
};
