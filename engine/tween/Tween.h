#pragma once

#include "engine/core/Lifetime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/EaseCurve.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Object;

// How a tween with several loops starts each one after the first.
enum class LoopType : std::uint8_t {
    Restart,  // from the start value again
    Yoyo,     // back the way it came, so every second loop ends where the first began
};
BOOST_DESCRIBE_ENUM(LoopType, Restart, Yoyo)

namespace tween_detail {
class TweenCore;
class SequenceCore;
}  // namespace tween_detail

// Handle to one tween (made by Tweens) or sequence. Copies name the same tween; an empty handle names none.
// - A tween plays by itself on scaled game time, driven by the engine's frame loop after the update callbacks:
//   one made during a frame first moves in the next frame, so one of d seconds made at game time t ends in the
//   first frame whose time is at least t + delay + d. Start values are read when it starts (after its delay).
// - It ends by completing (its end value set, OnComplete called once), by Kill, or when its target is destroyed
//   (silently: a destroyed target is never touched and nothing is called).
// - Settings are chainable: Tweens::Move(t, to, 1).SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo).
// - Every operation on an empty handle throws MissingObject. The state stays readable after the tween ended.
class Tween {
public:
    Tween() = default;
    explicit operator bool() const { return core_ != nullptr; }
    friend bool operator==(const Tween&, const Tween&) = default;

    // --- settings ---
    Tween& SetEase(Ease ease);
    // The curve's value from time 0 to 1 is the share of the change applied (it may leave 0..1).
    Tween& SetEase(EaseCurve curve);
    // loops: how often it plays; -1 forever, 0 counts as 1; InvalidArgument below -1. Usage once it is in a
    // sequence (whose timing was laid out with the old count).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds of scaled time before it starts; InvalidArgument when negative or not finite, Usage once it has
    // started or is in a sequence.
    Tween& SetDelay(double seconds);
    // The target that Tweens::Kill finds it by and whose destruction stops it (transform tweens have theirs).
    Tween& SetTarget(const Object& target);
    // Called once when it completes; a failing callback is logged. Replacing it while it runs is allowed.
    Tween& OnComplete(std::function<void()> callback);
    const std::function<void()>& OnComplete() const;

    // --- state ---
    // Neither completed nor killed.
    bool IsActive() const;
    // Active and not paused (also while its delay runs).
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds of one loop.
    double Duration() const;
    int Loops() const;

    // --- control ---
    void Pause();
    void Play();
    // Stops it now. complete: sets its end values first and calls OnComplete, unless it loops forever (then it is
    // only stopped). A tween that already ended is left as it is; one inside a sequence is only stopped (the
    // sequence passes over it).
    void Kill(bool complete = false);

protected:
    friend class Tweens;
    friend class Sequence;
    explicit Tween(std::shared_ptr<tween_detail::TweenCore> core) : core_(std::move(core)) {}
    tween_detail::TweenCore& Core() const;

    std::shared_ptr<tween_detail::TweenCore> core_;
};

// A tween made of tweens laid out on one timeline: appended one after another, joined to start with the previous
// one, inserted at a time, with waits between them. The sequence owns them and plays them (their own delays and
// loops included); it has its own delay, loops (Linear easing of its timeline unless set) and completion.
// - Lay it out before it starts: adding after its first frame throws Usage, and so does adding a tween that has
//   started, that loops forever, that is in a sequence already, or that is this sequence or contains it.
// - A nested tween's OnComplete runs each time the timeline passes its end going forward.
class Sequence : public Tween {
public:
    Sequence() = default;

    // Adds tween at the current end of the timeline.
    Sequence& Append(const Tween& tween);
    // Adds a wait of seconds at the end (InvalidArgument when negative or not finite).
    Sequence& AppendInterval(double seconds);
    // Adds tween at the start time of the element added last (at 0 when there is none).
    Sequence& Join(const Tween& tween);
    // Adds tween at atSeconds from the timeline's start (InvalidArgument when negative or not finite).
    Sequence& Insert(double atSeconds, const Tween& tween);

private:
    friend class Tweens;
    explicit Sequence(std::shared_ptr<tween_detail::SequenceCore> core);
    tween_detail::SequenceCore& Seq() const;
};

}  // namespace engine
