#pragma once

#include "framework/core/timer/Timer.h"
#include "engine/core/Lifetime.h"

#include <functional>
#include <memory>
#include <utility>

// The one time-out of a Debounce or a Throttle: the seconds it waits (time), its id (timer, -1 when none is armed)
// and the arming. Its destruction cancels the time-out; a run that fires reaches the owner only while it lives,
// and the owner's shared_ptr (when it has one) is held until the run, so that a callback made by Set keeps its
// owner for the wait. Not copyable: the armed run points at this object.
class Timer::DelayedRun {
public:
    DelayedRun(const DelayedRun&) = delete;
    DelayedRun& operator=(const DelayedRun&) = delete;
    virtual ~DelayedRun() { Timer::ClearTimer(timer); }

protected:
    DelayedRun() = default;
    explicit DelayedRun(float time) : time(time) {}

    // Arms a time-out of time seconds that calls run; keep lives until then.
    void Arm(std::shared_ptr<const void> keep, std::function<void()> run) {
        timer = Timer::SetTimeOut(
            [life = life_.Weak(), keep = std::move(keep), run = std::move(run)] {
                if (life.Alive()) run();
            },
            time);
    }
    // Runs raise, then marks the time-out done unless raise destroyed this object; with doneOnFailure also when
    // raise throws (the failure goes on).
    template <class F>
    void Finish(F raise, bool doneOnFailure) {
        const engine::WeakLife alive = life_.Weak();
        try {
            raise();
        } catch (...) {
            if (doneOnFailure && alive.Alive()) timer = -1;
            throw;
        }
        if (alive.Alive()) timer = -1;
    }

    float time = 0;  // seconds waited
    int timer = -1;  // the armed time-out; -1 when none

private:
    engine::Lifetime life_;
};
