#pragma once

#include "framework/core/timer/Timer.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

// A repeating callback whose period can change while it runs: an interval of the timer service, restarted with the
// new period whenever a different one is written. Times are seconds of scaled game time.
// - The first onLoop comes one period after the loop starts, later ones one period after the frame of the
//   previous call. Writing a different loopTime drops the part of the period already run.
// - Nothing starts the loop by itself: a constructor's loop time is not stored (the period is 0 until the first
//   write), so code that builds the timer early runs no loop until it sets a period or calls Start.
// - onLoop calls its subscribers in order and catches nothing: a failing subscriber goes to the frame loop and the
//   loop is not raised again, until Stop, Start or a new loopTime starts it over.
// - Not copyable: the running interval points at this object, and destroying it stops the loop.
class Timer::FixableLoopTimer {
public:
    FixableLoopTimer() = default;
    explicit FixableLoopTimer(float loopTime);
    explicit FixableLoopTimer(engine::Delegate<void()> onLoop);
    FixableLoopTimer(float loopTime, engine::Delegate<void()> onLoop);
    ~FixableLoopTimer();
    FixableLoopTimer(const FixableLoopTimer&) = delete;
    FixableLoopTimer& operator=(const FixableLoopTimer&) = delete;

    engine::Event<> onLoop;  // once per period

    // --- period ---
    float loopTime() const { return _loopTime; }
    // A value different from the stored one is stored and restarts the loop with it at once, in any state; the
    // stored value changes nothing, also while stopped.
    void loopTime(float value);

    // --- running ---
    // delay at or below 0: restarts the loop now with the stored period. Otherwise stops whatever runs and starts
    // the loop after delay seconds (its first onLoop at delay + period).
    void Start(float delay);
    // Stops the loop or the pending start; the period stays.
    void Stop();
    // Stop, then drops every subscriber.
    void Dispose();

private:
    void StartLoop();
    void OnLoop() { onLoop.Raise(); }

    int timer = -1;  // the running interval or the pending start's time-out
    float _loopTime = 0;
};
