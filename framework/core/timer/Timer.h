#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

// The service for waiting: delays, repeats, one-frame postponements and per-frame callbacks of objects that are
// not scene components themselves. Every operation is static and hands out an integer timer id.
// - Runs in scaled game time on the persistent scene object "Timer", made on the first set operation, so every
//   timer goes on through scene loads until its owner clears it.
// - Ids count from 1 across the whole process and are never reused, also when the service object is made again
//   (after the object was destroyed, or in a new engine): a stale id can never clear another owner's timer. The
//   service never returns -1 or 0; -1 is the "no timer" value of the holders, and clearing it does nothing.
// - No callback ever runs inside the call that registers it, nor in the pass of the frame loop during which it
//   was registered.
// - Where in the frame (see engine::Engine):
//     time-outs and intervals    after the update callbacks (a time-out at the earliest in the next frame)
//     end-of-frame and per-frame  at the end of the frame, after rendering, starting with the current frame
//     fixed-step                  after the fixed-update callbacks of each fixed step, from the next one on
//   Several timers due in one pass run in id order.
// - Nothing is caught on the caller's behalf: a callback that throws ends its own timer, the failure is written
//   to the engine log (an exception entry) and the other timers go on. A one-shot timer is by then unregistered;
//   a repeating one (interval, per-frame, fixed-step) is never called again but stays registered until cleared.
// - Main thread only. Callbacks may call every operation, also on their own id: a timer that clears itself
//   finishes the current call and is not called again.
// The service holds each callback, and whatever it captures, until the timer's last call or its clear.
class Stopwatch;

class Timer final : public engine::Behaviour {
public:
    // --- timer classes built on the service (each in its own header) ---
    class CDTimer;
    class FixableLoopTimer;
    class PassTimer;
    class RandomPassTimer;
    class DelayedRun;  // what Debounce and Throttle share
    template <class T = void>
    class Debounce;
    template <class T = void>
    class Throttle;
    template <class T>
    class DelaySetter;
    class Sequence;
    using Stopwatch = ::Stopwatch;  // the named timing log (Stopwatch.h), reached as Timer::Stopwatch as well

    // Made by the service itself on its object; code never adds a Timer.
    Timer() = default;
    ~Timer() override;

    // --- set operations: each returns the new id ---
    // onTimeOut once, second seconds later: in the first frame whose scaled time has reached the set time plus
    // second, and never in the frame that set it (0, negative or NaN: the next frame).
    static int SetTimeOut(std::function<void()> onTimeOut, float second);
    // onTimeOut every second seconds, the first call one period after the set operation; each period is measured
    // from the frame of the previous call, so overshoot is not made up and at most one call is made per frame.
    static int SetInterval(std::function<void()> onTimeOut, float second);
    // onEndOfFrame once, at the end of the current frame (of the next one when called between frames or from
    // another end-of-frame callback).
    static int SetEndOfFrame(std::function<void()> onEndOfFrame);
    // At the end of every frame, starting with the current one. Four forms, by what the callable takes and gives:
    //   () or (float delta)             called every frame until cleared
    //   () -> bool or (float) -> bool   a predicate, called every frame until it returns true
    // The float is the frame's scaled delta time in seconds.
    template <class F>
    static int SetUpdate(F&& onUpdate) {
        return Instance()._SetUpdate(ToStepCallback(std::forward<F>(onUpdate)));
    }
    // The same four forms, called after every fixed step from the next one on, with the fixed step's length.
    template <class F>
    static int SetFixUpdate(F&& onFixUpdate) {
        return Instance()._SetFixUpdate(ToStepCallback(std::forward<F>(onFixUpdate)));
    }

    // --- clearing and testing (any id of any kind, to any of the three) ---
    // Unregisters the timer: its callback is not called again and a pending wait is abandoned. An id that is not
    // registered (-1, 0, never handed out, finished, cleared) is ignored. Never makes the service object.
    static void ClearTimer(int timer);
    static void ClearTimeOut(int timer) { ClearTimer(timer); }
    static void ClearInterval(int timer) { ClearTimer(timer); }
    static bool ContainsTimer(int timer);

protected:
    void OnDestroy() override;

private:
    using Step = std::variant<std::function<void()>, std::function<void(float)>, std::function<bool()>,
                              std::function<bool(float)>>;
    enum class Kind : std::uint8_t { TimeOut, Interval, EndOfFrame, Update, FixUpdate };

    struct Entry {
        Kind kind;
        Step call;
        double period = 0;      // intervals: seconds between calls
        std::int64_t mark = 0;  // fixed-step timers: the fixed step count at the set operation
        bool armed = false;     // time-outs and intervals: its wait is in the heap
        bool ended = false;     // a repeating timer whose callback failed: registered, never called again
    };
    // One wait of a time-out or interval, ordered by its end.
    struct Wait {
        double at;          // scaled time the wait ends
        std::int64_t mark;  // frame count when it began: it never ends in that frame
        int id;
    };

    template <class F>
    static Step ToStepCallback(F&& f) {
        using D = std::decay_t<F>;
        if constexpr (std::is_invocable_v<D&, float>) {
            if constexpr (std::is_same_v<std::invoke_result_t<D&, float>, bool>)
                return std::function<bool(float)>(std::forward<F>(f));
            else
                return std::function<void(float)>(std::forward<F>(f));
        } else {
            static_assert(std::is_invocable_v<D&>, "a per-frame callback takes nothing or the frame's delta time");
            if constexpr (std::is_same_v<std::invoke_result_t<D&>, bool>)
                return std::function<bool()>(std::forward<F>(f));
            else
                return std::function<void()>(std::forward<F>(f));
        }
    }

    static Timer& Instance();
    // The next id; Usage once every positive 32-bit id has been handed out.
    static int NextId();

    int _SetTimeOut(std::function<void()> onTimeOut, float second);
    int _SetInterval(std::function<void()> onTimeOut, float second);
    int _SetEndOfFrame(std::function<void()> onEndOfFrame);
    int _SetUpdate(Step onUpdate);
    int _SetFixUpdate(Step onFixUpdate);
    void _ClearTimer(int timer);
    bool _ContainsTimer(int timer) const;

    void Begin();
    void End();
    void Arm(int id, double at, std::int64_t mark);
    // --- the passes of the frame ---
    void RunWaits();  // after the update callbacks
    // Puts ids in ascending order, reusing idMarks_.
    void SortIds(std::vector<int>& ids);
    void RunEndOfFrame();
    void RunFixedStep();  // after the fixed-update callbacks
    engine::Coroutine FixedLoop();
    // Calls a step callback and reports whether it is done (a predicate that returned true). Throws what the
    // callback throws, and MissingObject for an empty callback.
    static bool Call(Step& call, float delta, int id);
    // Call, with a failure written to the log: false when the callback failed.
    static bool CallLogged(Step& call, float delta, int id, bool& done);
    // CallLogged for a repeating timer whose entry stays in the map: false when the call cleared the timer (its
    // entry is gone); failed_ tells whether the call failed.
    bool CallRunning(Step& call, float delta, int id, bool& done);
    void SettleStepCall(Entry& entry, int id, Step call, bool done);

    static inline engine::Ref<Timer> instance_;
    static inline std::int32_t lastTimer_ = 0;  // process-wide: ids outlive any one service object

    std::unordered_map<int, Entry> timers_;  // lookup only; every walk goes by the id-ordered lists below
    std::vector<Wait> waits_;                // min-heap by end; entries of cleared timers drop out lazily
    std::size_t staleWaits_ = 0;             // heap entries whose timer was cleared meanwhile
    std::vector<int> frameList_;             // end-of-frame and per-frame timers, in id order
    std::vector<int> fixedList_;             // fixed-step timers, in id order
    // Buffers of the passes, kept for their capacity so that a steady frame allocates nothing.
    std::vector<Wait> dueWaits_;
    std::vector<int> dueIds_;
    std::vector<Wait> returning_;
    std::vector<unsigned char> idMarks_;
    std::vector<int> walking_;
    std::vector<int> kept_;
    int runningId_ = 0;            // the repeating timer being called, 0 between calls
    bool runningCleared_ = false;  // ... and whether the call cleared it
    bool failed_ = false;          // the last CallRunning failed
    engine::HookId afterUpdateHook_ = 0;
    engine::HookId endOfFrameHook_ = 0;
};
