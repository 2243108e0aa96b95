/*
 * Runs routines across frames, with one record per started routine in a map by id and the ids of
 * waiting routines parked in three lists. Start and the phase calls go through Resume, which runs
 * the innermost suspended frame until it ends or reaches a wait; the wait calls Suspend, which
 * notes it and parks the id. Settle then keeps or erases the record. Stopping a routine leaves its
 * id parked, and the next walk of that list drops it on finding no record.
 */
#include "engine/core/CoroutineScheduler.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackScope.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

// ==== Coroutine and the waits ====

bool Coroutine::await_ready() const {
    if (!handle_) throw Usage("coroutine: awaiting an empty routine");
    return false;
}

// The child shares the awaiting routine's record, so a wait at any depth parks the whole chain
// under one id. If A awaits B and B waits 1 s, the record resumes B; when B ends, its final
// awaiter goes on with A.
std::coroutine_handle<> Coroutine::await_suspend(Handle awaiting) {
    promise_type& child = handle_.promise();
    child.parent = awaiting;
    child.routine = awaiting.promise().routine;
    return handle_;  // runs the child's first step now
}

void Coroutine::await_resume() const {
    if (handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

void WaitAwaiter::await_suspend(Coroutine::Handle waiting) const {
    detail::Routine* routine = waiting.promise().routine;
    if (routine == nullptr) throw Usage("coroutine: a wait outside a routine started by StartCoroutine");
    Engine::Current().Coroutines().Suspend(*routine, waiting, kind, seconds);
}

// ==== CoroutineScheduler ====

CoroutineScheduler::~CoroutineScheduler() {
    // Owners are gone by now (the engine tears scenes down first); only the frames are left to free.
    for (auto& [id, routine] : routines_)
        if (routine->top) routine->top.destroy();
}

CoroutineHandle CoroutineScheduler::Start(Behaviour& owner, Coroutine routine) {
    auto record = std::make_unique<detail::Routine>();
    detail::Routine& r = *record;
    r.id = nextId_++;
    r.owner = &owner;
    r.top = routine.Release();
    r.top.promise().routine = &r;
    r.waiting = r.top;
    owner.routines_.push_back(r.id);
    routines_.emplace(r.id, std::move(record));
    // Taken before Resume, which erases r if the routine ends in its first step.
    CoroutineHandle handle{r.id};
    Resume(r);
    return handle;
}

void CoroutineScheduler::Stop(std::uint64_t id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    detail::Routine& r = *it->second;
    // A running frame must not be destroyed beneath itself; Settle erases it once the step
    // returns.
    if (r.running) {
        r.stopRequested = true;
        return;
    }
    Erase(r);
}

void CoroutineScheduler::StopAll(Behaviour& owner) {
    // A copy, because Erase removes ids from owner.routines_ during the loop.
    std::vector<std::uint64_t> ids = owner.routines_;
    for (std::uint64_t id : ids) Stop(id);
}

void CoroutineScheduler::Suspend(detail::Routine& r, std::coroutine_handle<> waiting, WaitKind kind, double seconds) {
    r.waiting = waiting;
    r.wait = kind;
    switch (kind) {
        // At time 2.0 in frame 10, a wait of 0.5 stores until 2.5 and mark 10.
        case WaitKind::Seconds:
            // NOTE: !(seconds > 0) also catches NaN, which would otherwise never come due.
            r.until = time_.time + (seconds > 0 ? seconds : 0.0);
            r.mark = time_.frameCount;
            frameWaits_.push_back(r.id);
            break;
        case WaitKind::NextFrame:
            r.mark = time_.frameCount;
            frameWaits_.push_back(r.id);
            break;
        case WaitKind::EndOfFrame: endWaits_.push_back(r.id); break;
        case WaitKind::FixedStep:
            r.mark = time_.fixedStepCount;
            fixedWaits_.push_back(r.id);
            break;
        case WaitKind::None: break;
    }
}

template <class Due>
void CoroutineScheduler::ResumeList(std::vector<std::uint64_t>& list, WaitKind kind, Due due) {
    // The swap leaves list empty, so waits begun by the resumed routines, and entries not yet due,
    // gather there for a later walk.
    walking_.swap(list);
    for (std::uint64_t id : walking_) {
        auto it = routines_.find(id);
        if (it == routines_.end()) continue;  // stopped meanwhile
        detail::Routine& r = *it->second;
        // None leaves the kind to due, since the frame list mixes Seconds and NextFrame.
        if (kind != WaitKind::None && r.wait != kind) continue;
        if (!due(r)) {
            list.push_back(id);
            continue;
        }
        Resume(r);
    }
    walking_.clear();
}

void CoroutineScheduler::ResumeFixedStep() {
    ResumeList(fixedWaits_, WaitKind::FixedStep,
               [this](const detail::Routine& r) { return r.mark < time_.fixedStepCount; });
}

void CoroutineScheduler::ResumeFrame() {
    // Scaled time sums many frame lengths; the tolerance keeps a wait of exactly n frames from slipping to n + 1.
    constexpr double tolerance = 1e-9;
    ResumeList(frameWaits_, WaitKind::None, [this](const detail::Routine& r) {
        // A wait begun in this same frame stays parked, even one of 0 seconds.
        if (r.mark >= time_.frameCount) return false;
        return r.wait == WaitKind::NextFrame || (r.wait == WaitKind::Seconds && time_.time + tolerance >= r.until);
    });
}

void CoroutineScheduler::ResumeEndOfFrame() {
    ResumeList(endWaits_, WaitKind::EndOfFrame, [](const detail::Routine&) { return true; });
}

void CoroutineScheduler::Resume(detail::Routine& r) {
    r.wait = WaitKind::None;
    r.running = true;
    {
        CallbackScope scope;
        r.waiting.resume();  // exceptions end up in the promise, never here
    }
    r.running = false;
    Settle(r);
}

// A finished routine is handled first, so its exception is logged even if a stop was requested
// during the step. Resume cleared wait beforehand, so None on a suspended routine means that no
// Suspend call came.
void CoroutineScheduler::Settle(detail::Routine& r) {
    if (r.top.done()) {
        if (r.top.promise().exception) Log::Exception(r.top.promise().exception);
        Erase(r);
    } else if (r.stopRequested) {
        Erase(r);
    } else if (r.wait == WaitKind::None) {
        Log::Error("coroutine: a routine of [{}] awaited something the frame loop never resumes; it is stopped",
                   DemangledTypeName(typeid(*r.owner)));
        Erase(r);
    }
}

// Frees r, so callers must not touch it afterwards. The owner must still exist, as its id list is
// edited here.
void CoroutineScheduler::Erase(detail::Routine& r) {
    auto it = routines_.find(r.id);
    if (it == routines_.end()) return;
    std::unique_ptr<detail::Routine> record = std::move(it->second);
    routines_.erase(it);
    auto& ids = record->owner->routines_;
    ids.erase(std::remove(ids.begin(), ids.end(), record->id), ids.end());
    // Destroying the outermost frame destroys the frames it awaits; their locals may call back in, which finds
    // the record gone.
    if (record->top) record->top.destroy();
}

}  // namespace engine
