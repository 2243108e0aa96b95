#pragma once

#include "engine/core/Coroutine.h"

#include <functional>
#include <memory>

namespace Orvane {

class IEMgr;

// What a routine step asks for before the next step.
struct IEStep {
    enum class Kind { NextFrame, Seconds, End };
    Kind kind = Kind::NextFrame;
    double seconds = 0;

    static IEStep Frame() { return {Kind::NextFrame, 0}; }
    static IEStep Wait(double seconds) { return {Kind::Seconds, seconds}; }
    static IEStep End() { return {Kind::End, 0}; }
};

// A routine of the home screens: called once per step, it does the step's work and says what to wait for.
using IERoutine = std::function<IEStep()>;

// One routine task run on the IEMgr runner: started, paused, stopped; Finished hears how it ended.
// - Held by shared pointer (the runner's list and the running wrapper share it); make it with Create.
// - Stop ends it at its next step; Finished then runs with true (also when the routine ended by itself).
class IEUse : public std::enable_shared_from_this<IEUse> {
public:
    // The task of c; started now when autoStart. Not entered in the runner's list (IEMgr::CreateTask does that).
    static std::shared_ptr<IEUse> Create(IERoutine c, bool autoStart, bool bIgnore);

    bool Running() const { return running_; }
    bool Paused() const { return paused_; }
    bool Stoped() const { return stoped_; }
    bool IgnorePatchKill() const { return ignorePatchKill_; }
    std::function<void(bool)> Finished;  // runs once when the task ends, with Stoped

    void Start();
    void Pause() { paused_ = true; }
    void Unpause() { paused_ = false; }
    void Stop();

private:
    IEUse(IERoutine c, bool bIgnore) : routine_(std::move(c)), ignorePatchKill_(bIgnore) {}
    static engine::Coroutine Wrapper(std::shared_ptr<IEUse> self);

    IERoutine routine_;
    bool running_ = false;
    bool paused_ = false;
    bool stoped_ = false;
    bool ignorePatchKill_ = false;
};

}  // namespace Orvane
