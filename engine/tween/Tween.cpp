/*
 * Carries out the calls on tween and sequence handles by reading and writing the shared core
 * behind them. The settings go through Core(), which throws on an empty handle, and return the
 * handle itself so that calls chain. Delay and loops refuse a tween that has a parent, because its
 * sequence stored the tween's span when it was added. Append, Join and Insert all end in
 * SequenceCore::Add and differ only in the start time they pass.
 */
#include "engine/tween/Tween.h"

#include "engine/base/Failure.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenCore.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// NaN and infinity are refused along with negatives, since either would spread through the sums
// that lay out a timeline.
void CheckSeconds(double seconds, const char* what) {
    if (!(std::isfinite(seconds) && seconds >= 0))
        throw InvalidArgument(fmt::format("tween: {} [{}] is not a number of seconds of at least 0", what, seconds));
}

}  // namespace

tween_detail::TweenCore& Tween::Core() const {
    if (!core_) throw MissingObject("tween: the handle names no tween");
    return *core_;
}

Tween& Tween::SetEase(Ease ease) {
    auto& core = Core();
    core.ease = ease;
    // Shape() prefers a curve over ease, so a curve set earlier has to go or the new ease would
    // have no effect.
    core.curve.reset();
    return *this;
}

Tween& Tween::SetEase(EaseCurve curve) {
    Core().curve = std::make_shared<const EaseCurve>(std::move(curve));
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    auto& core = Core();
    if (loops < -1) throw InvalidArgument(fmt::format("tween: loops [{}] is neither -1 (forever) nor a count", loops));
    if (core.parent != nullptr) throw Usage("tween: the loops of a tween in a sequence are fixed");
    core.loops = loops == 0 ? 1 : loops;
    core.loopType = type;
    return *this;
}

// With a delay of 2 of which 0.5 has passed, delayLeft is 1.5; a new delay of 3 leaves 1.5 + 3 - 2
// = 2.5 to wait, and a new delay of 0.2 leaves 0.
Tween& Tween::SetDelay(double seconds) {
    auto& core = Core();
    CheckSeconds(seconds, "delay");
    if (core.parent != nullptr) throw Usage("tween: the delay of a tween in a sequence is fixed");
    if (core.started) throw Usage("tween: the delay of a tween that has started is over");
    // Any part of the old delay that has passed counts against the new one.
    core.delayLeft = std::max(0.0, core.delayLeft + seconds - core.delay);
    core.delay = seconds;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    auto& core = Core();
    core.target = &target;
    core.targetLife = target.Life();
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    Core().onComplete = std::move(callback);
    return *this;
}

const std::function<void()>& Tween::OnComplete() const { return Core().onComplete; }

bool Tween::IsActive() const { return Core().Active(); }
bool Tween::IsPlaying() const { return Core().Active() && !Core().paused; }
bool Tween::IsComplete() const { return Core().completed; }
double Tween::Duration() const { return Core().duration; }
int Tween::Loops() const { return Core().loops; }

void Tween::Pause() { Core().paused = true; }
void Tween::Play() { Core().paused = false; }

void Tween::Kill(bool complete) {
    // Keeps the tween alive through callbacks that drop the last other handle.
    std::shared_ptr<tween_detail::TweenCore> keep = core_;
    Core().Kill(complete);
}

// ==== Sequence ====

Sequence::Sequence(std::shared_ptr<tween_detail::SequenceCore> core) : Tween(std::move(core)) {}

// The downcast relies on a Sequence being constructed either empty, where Core() throws first, or
// from a SequenceCore.
tween_detail::SequenceCore& Sequence::Seq() const { return static_cast<tween_detail::SequenceCore&>(Core()); }

Sequence& Sequence::Append(const Tween& tween) {
    auto& seq = Seq();
    if (!tween.core_) throw MissingObject("tween: appending a handle that names no tween");
    seq.Add(tween.core_, seq.duration);
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    CheckSeconds(seconds, "interval");
    Seq().AddInterval(seconds);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    auto& seq = Seq();
    if (!tween.core_) throw MissingObject("tween: joining a handle that names no tween");
    // After an interval this is the time the wait began, so the joined tween runs during the wait.
    seq.Add(tween.core_, seq.LastStart());
    return *this;
}

Sequence& Sequence::Insert(double atSeconds, const Tween& tween) {
    CheckSeconds(atSeconds, "insert time");
    if (!tween.core_) throw MissingObject("tween: inserting a handle that names no tween");
    // A time past the current end is allowed: the timeline grows to atSeconds plus the tween's
    // span, with a gap before it.
    Seq().Add(tween.core_, atSeconds);
    return *this;
}

}  // namespace engine
