/*
 * Runs a routine one step at a time inside a coroutine on IEMgr. Start sets the flags and launches
 * Wrapper, which rereads them before each step, so Pause and Stop work by flags alone and take
 * effect once the current wait is over.
 */
#include "game/screens/home/IEUse.h"

#include "game/screens/home/IEMgr.h"

namespace Orvane {

std::shared_ptr<IEUse> IEUse::Create(IERoutine c, bool autoStart, bool bIgnore) {
    std::shared_ptr<IEUse> task(new IEUse(std::move(c), bIgnore));
    if (autoStart) task->Start();
    return task;
}

void IEUse::Start() {
    stoped_ = false;
    running_ = true;
    paused_ = false;
    // The pointer given to Wrapper keeps the task alive even after the list drops it.
    IEMgr::Instance()->StartCoroutine(Wrapper(shared_from_this()));
}

void IEUse::Stop() {
    stoped_ = true;
    running_ = false;
}

engine::Coroutine IEUse::Wrapper(std::shared_ptr<IEUse> self) {
    while (self->running_) {
        if (self->paused_) {
            co_await engine::NextFrame();
            continue;
        }
        const IEStep step = self->routine_ ? self->routine_() : IEStep::End();
        if (step.kind == IEStep::Kind::End) {
            self->stoped_ = true;
            self->running_ = false;
            break;
        }
        if (step.kind == IEStep::Kind::Seconds)
            co_await engine::WaitSeconds(step.seconds);
        else
            co_await engine::NextFrame();
    }
    if (self->Finished) {
        // Emptied before the call, so a later Start without a new Finished does not report again.
        std::function<void(bool)> finished = std::move(self->Finished);
        self->Finished = {};
        finished(self->stoped_);
    }
}

}  // namespace Orvane
