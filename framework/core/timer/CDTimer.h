#pragma once

#include "framework/core/timer/Timer.h"
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"

// A cooldown held as an object: started for a length of time, it tells its subscribers when it starts, runs out
// or is cut short, and answers how far it has run. Times are seconds of scaled game time.
// - The end is a time-out of the timer service: onEnd comes in the first frame at or after start + length, and a
//   length of 0 or less ends in the next frame. A restart while running moves the end (no onEnd for the run it
//   cut short); Kill ends it with onKill instead of onEnd.
// - Events call their subscribers in order and catch nothing: a failing onStart or onKill subscriber reaches the
//   caller of Start or Kill (the cooldown is then already running or idle); a failing onEnd subscriber goes to
//   the frame loop, with the cooldown already idle.
// - The time values are read from the clock at each call and are meant to be read while isRunning(); after the
//   end passTime and progress go on growing and remainTime goes below 0.
// - Not copyable: the pending time-out points at this object, and destroying it clears that time-out.
class Timer::CDTimer {
public:
    CDTimer() = default;
    ~CDTimer();
    CDTimer(const CDTimer&) = delete;
    CDTimer& operator=(const CDTimer&) = delete;

    // --- events ---
    engine::Event<> onKill;
    engine::Event<> onEnd;
    engine::Event<float> onStart;  // the length, at every start

    // --- running ---
    // Stores the length; starts (or restarts) when isStart. Without it, a running cooldown keeps its end while the
    // time values use the new length at once.
    void Set(float cd, bool isStart);
    // Starts or restarts: stamps the start, moves the end to length seconds from now, raises onStart.
    void Start();
    // Ends a running cooldown without onEnd and raises onKill; nothing when idle.
    void Kill();
    // Clears a pending end and drops every subscriber.
    void Dispose();

    // --- reading ---
    bool isRunning() const { return _timer != -1; }
    float countdown() const { return _cd; }
    float passTime() const;
    float remainTime() const;
    // passTime / length: 0 at the start, 1 at the end. 1 for a length of 0 or less, which has ended by its first
    // frame, rather than a division by zero.
    float progress() const;
    // Reads dead once this cooldown is destroyed: a display that follows it unsubscribes only while it lives.
    engine::WeakLife Life() const { return life_.Weak(); }

private:
    void OnTimesup();

    float _cd = 0;
    int _timer = -1;
    double _startTime = 0;  // game time of the last start
    engine::Lifetime life_;
};
