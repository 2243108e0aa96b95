#pragma once

#include "framework/core/timer/Timer.h"
#include "engine/core/Lifetime.h"

#include <functional>
#include <vector>

// Actions run one after another with a wait after each: step 0 inside Run, step k + 1 delay-of-step-k seconds
// (of scaled game time) after step k, as a time-out of the timer service, so a delay of 0 runs the next step in
// the next frame. The last step's delay is not used.
// - The number of steps is looked at after each step: steps added during a run take part in it.
// - A failing step ends the run (the next step is not armed); its failure reaches the caller of Run (step 0) or
//   the frame loop (later steps).
// - Run does not cancel a pending step of an earlier run: Stop first. Stop cancels the pending step and the
//   sequence stays where it stopped; a new Run starts over from step 0.
// - Not copyable: pending steps point at this object, and destroying it cancels them.
class Timer::Sequence {
public:
    struct Data {
        std::function<void()> action;
        float delay = 0;  // wait after this step before the next one
    };

    Sequence() = default;
    ~Sequence();
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    // Appends a step; returns the sequence, for chaining.
    Sequence& Add(std::function<void()> action);
    Sequence& Add(std::function<void()> action, float delay);
    // Starts at step 0, which runs at once. IndexOutOfRange without steps; MissingObject for a step without action.
    void Run();
    // Cancels the pending step (nothing when it has run or none was armed).
    void Stop();

private:
    void RunCurIndex();

    int timer = -1;  // the last armed step time-out
    int curIndex = 0;
    std::vector<Data> datas;
    engine::Lifetime life_;  // pending steps of an earlier, unstopped run are not in timer: they check this
};
