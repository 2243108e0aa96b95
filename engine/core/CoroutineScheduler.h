#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Lifetime.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;
struct TimeState;

namespace detail {

// The scheduler's record of one started routine: the outermost coroutine frame (owned), the innermost frame that
// waits, and what it waits for.
struct Routine {
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;  // valid while the routine lives: the owner stops its routines when it goes
    Coroutine::Handle top;
    std::coroutine_handle<> waiting;
    WaitKind wait = WaitKind::None;
    double until = 0;            // end of a WaitSeconds, in scaled time
    std::int64_t mark = 0;       // frame (or fixed step) count when the wait began
    bool running = false;        // inside a step of it right now
    bool stopRequested = false;  // stopped during its own step: destroyed when that step returns
};

}  // namespace detail

// Runs the routines of behaviours at the frame loop's points (see Coroutine and the waits).
// - Resumes each list in the order the routines began to wait; a routine that begins a new wait while the list
//   is walked waits for the next pass.
// - Frames are destroyed when a routine ends or is stopped; a routine stopped during its own step is destroyed as
//   soon as that step returns.
class CoroutineScheduler {
public:
    explicit CoroutineScheduler(const TimeState& time) : time_(time) {}
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    // Takes routine over and runs its first step.
    CoroutineHandle Start(Behaviour& owner, Coroutine routine);
    void Stop(std::uint64_t id);
    void StopAll(Behaviour& owner);
    // Routines that have not ended.
    std::size_t Count() const { return routines_.size(); }

    // --- points of the frame ---
    // After a fixed step's fixed-update callbacks.
    void ResumeFixedStep();
    // After the update callbacks: waits for seconds and for the next frame.
    void ResumeFrame();
    // After rendering.
    void ResumeEndOfFrame();

    // From the wait awaiters: the routine's innermost frame begins a wait.
    void Suspend(detail::Routine& routine, std::coroutine_handle<> waiting, WaitKind kind, double seconds);

private:
    template <class Due>
    void ResumeList(std::vector<std::uint64_t>& list, WaitKind kind, Due due);
    void Resume(detail::Routine& routine);
    // After a step: ends the routine when it finished (logging its exception) or was stopped meanwhile.
    void Settle(detail::Routine& routine);
    void Erase(detail::Routine& routine);

    const TimeState& time_;
    std::uint64_t nextId_ = 1;
    std::unordered_map<std::uint64_t, std::unique_ptr<detail::Routine>> routines_;  // lookup only, never walked
    std::vector<std::uint64_t> frameWaits_;                                         // WaitSeconds and NextFrame
    std::vector<std::uint64_t> endWaits_;
    std::vector<std::uint64_t> fixedWaits_;
    std::vector<std::uint64_t> walking_;  // the list being resumed; kept for its capacity
};

}  // namespace engine
