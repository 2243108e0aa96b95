#pragma once

#include "engine/core/Lifetime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The state behind Tween handles; used by Tween, Sequence, Tweens and TweenRunner only.

namespace engine {
class Object;
}

namespace engine::tween_detail {

// Times within this of an end count as the end, so that sums of frame lengths land on it.
inline constexpr double kTimeEpsilon = 1e-9;

// One tween: its settings, where it stands, and how it renders a point of its time.
// Positions count seconds from the end of its delay, over all its loops.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // --- settings ---
    double delay = 0;
    double duration = 0;  // one loop
    int loops = 1;        // -1 forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    std::shared_ptr<const EaseCurve> curve;  // wins over ease when set
    std::function<void()> onComplete;
    const Object* target = nullptr;  // identity only; never dereferenced
    WeakLife targetLife;

    // --- state ---
    bool started = false;  // start values read
    bool completed = false;
    bool killed = false;
    bool paused = false;
    bool finishing = false;          // inside Kill(true), so that a callback's Kill does not finish it twice
    SequenceCore* parent = nullptr;  // the sequence that owns it; it plays only through that sequence
    std::int64_t createdFrame = 0;   // it first moves in the frame after this one
    double delayLeft = 0;            // top-level tweens: delay still to wait
    double position = 0;

    bool Active() const { return !killed && !completed; }
    // Rendering stops: killed, or a top-level tween that completed (perhaps by a callback's Kill(true) in the
    // middle of a frame). A nested tween's completion only marks where the timeline left it.
    bool Halted() const { return killed || (completed && parent == nullptr); }
    bool Infinite() const { return loops < 0; }
    // Seconds of all loops; infinite when it loops forever.
    double Full() const;
    bool TargetGone() const { return target != nullptr && !targetLife.Alive(); }
    // The eased share for progress t of one loop.
    float Shape(float t) const;
    bool Forward(std::int64_t loop) const { return loopType == LoopType::Restart || loop % 2 == 0; }

    // Renders position pos (0..Full), finishing each loop passed on the way forward.
    void MoveTo(double pos);
    // Top level: one frame of dt seconds. Completes it at its end.
    void Advance(double dt);
    // Kill as Tween::Kill describes.
    void Kill(bool complete);

    // Reads the start values.
    virtual void Capture() = 0;
    // Renders local time (0..duration) of loop number loop.
    virtual void ApplyLoop(std::int64_t loop, double local) = 0;

protected:
    void Complete();
    // The loop that holds position pos, and the time within it.
    std::int64_t LoopAt(double pos, double& local) const;
};

// Runs callback (a copy, so that it may replace itself), logging what it throws.
void Fire(std::function<void()> callback);

// A tween that drives a value through two functions built by Tweens: capture reads the start, apply sets the value
// for an eased share (0 at the start value, 1 at the end value; beyond them for overshooting easings).
class Tweener final : public TweenCore {
public:
    std::function<void()> capture;
    std::function<void(float)> apply;

    void Capture() override { capture(); }
    void ApplyLoop(std::int64_t loop, double local) override;
};

// The timeline of a Sequence.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    // Lays tween out at start; throws for the cases Sequence lists.
    void Add(const std::shared_ptr<TweenCore>& tween, double start);
    void AddInterval(double seconds);
    double LastStart() const { return lastStart_; }
    bool Contains(const TweenCore& tween) const;
    // Kills nested tweens of target (at any depth); returns how many.
    int KillNested(const Object* target);

    void Capture() override;
    void ApplyLoop(std::int64_t loop, double local) override;

private:
    struct Slot {
        std::shared_ptr<TweenCore> tween;
        double start = 0;
        double span = 0;    // its delay and all its loops
        double local = -1;  // its time where the timeline last left it; -1 before the timeline reached it
    };
    // Moves the timeline to time, rendering the slots it passes in time order (reverse order going back).
    void Goto(double time);
    void GotoSlot(Slot& slot, double time, bool forward);

    std::vector<Slot> slots_;         // in order of adding
    std::vector<std::size_t> order_;  // slots_ by start time, stable; made when it starts
    double lastStart_ = 0;
    double timeline_ = 0;
    std::int64_t lastLoop_ = 0;
};

}  // namespace engine::tween_detail
