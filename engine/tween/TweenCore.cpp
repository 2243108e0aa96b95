/*
 * Moves tweens through time and renders their values. Advance() takes a top-level tween's frame
 * time through its delay, reads the start values once, then calls MoveTo(), which splits the
 * position into a loop and a time within it for ApplyLoop(). There a Tweener passes the eased
 * share to its setter, while a SequenceCore works out a timeline time and drives its nested tweens
 * through MoveTo() rather than Advance(). Setters and callbacks can kill the tween being rendered,
 * so Halted() is checked again after steps that may run them.
 */
#include "engine/tween/TweenCore.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace engine::tween_detail {

void Fire(std::function<void()> callback) {
    if (!callback) return;
    try {
        callback();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

// ==== TweenCore ====

double TweenCore::Full() const {
    if (Infinite()) return std::numeric_limits<double>::infinity();
    return duration * loops;
}

float TweenCore::Shape(float t) const { return curve ? curve->Evaluate(t) : Eased(ease, t); }

std::int64_t TweenCore::LoopAt(double pos, double& local) const {
    // Avoids dividing by zero. A finite tween goes straight to its last loop, so that the
    // direction of that loop decides the final value.
    if (duration <= 0) {
        local = 0;
        return Infinite() ? 0 : loops - 1;
    }
    // The exact end belongs to the last loop at its full time. With 3 loops of 1 second, position
    // 3 gives loop 2 at local 1; the division below would give a fourth loop at 0.
    if (!Infinite() && pos >= Full()) {
        local = duration;
        return loops - 1;
    }
    double k = std::floor(pos / duration);
    // NOTE: a forever-looping tween counts loops in 64 bits; past 2^62 loops (never in a run) it stays on the last.
    k = std::clamp(k, 0.0, 4.6e18);
    local = std::clamp(pos - k * duration, 0.0, duration);
    return std::int64_t(k);
}

// With 1-second loops, going from 0.9 to 4.2 renders loop 0 at its end, loop 3 at its end, then
// loop 4 at 0.2; loops 1 and 2 are skipped. Going backward renders only the target point.
void TweenCore::MoveTo(double pos) {
    double fromLocal = 0;
    double toLocal = 0;
    const std::int64_t fromLoop = LoopAt(position, fromLocal);
    const std::int64_t toLoop = LoopAt(pos, toLocal);
    // Stored before rendering, so that a setter that calls Kill(true) continues from the new
    // position.
    position = pos;
    if (toLoop > fromLoop) {
        // Finish the loop that was running (and the one before the target when several pass in one frame), so
        // that nested tweens reach their ends and sequences rewind cleanly.
        ApplyLoop(fromLoop, duration);
        if (toLoop - fromLoop > 1 && !Halted()) ApplyLoop(toLoop - 1, duration);
        if (Halted()) return;
    }
    ApplyLoop(toLoop, toLocal);
}

void TweenCore::Advance(double dt) {
    if (TargetGone()) {
        killed = true;
        return;
    }
    if (delayLeft > 0) {
        if (dt < delayLeft - kTimeEpsilon) {
            delayLeft -= dt;
            return;
        }
        // The part of the frame left after the delay goes into playing: with 0.1 of delay left and
        // a frame of 0.25, the tween moves 0.15 at once.
        dt = std::max(0.0, dt - delayLeft);
        delayLeft = 0;
    }
    if (!started) {
        started = true;
        Capture();
        if (Halted()) return;
    }
    const double pos = position + dt;
    // Ten frames of 0.1 add up to slightly less than 1 in doubles; the tolerance ends a 1-second
    // tween there, and MoveTo(Full()) still renders the exact end.
    if (!Infinite() && pos >= Full() - kTimeEpsilon) {
        MoveTo(Full());
        if (!Halted()) Complete();
    } else {
        MoveTo(pos);
    }
}

void TweenCore::Complete() {
    // Set before the callback, which then sees an ended tween, and whose Kill() on it does
    // nothing.
    completed = true;
    Fire(onComplete);
}

void TweenCore::Kill(bool complete) {
    if (!Active() || finishing) return;
    if (complete && !Infinite() && parent == nullptr && !TargetGone()) {
        finishing = true;
        delayLeft = 0;
        // A tween killed during its delay has not read its start values yet, and apply needs them
        // even to render the end.
        if (!started) {
            started = true;
            Capture();
        }
        if (!Halted()) MoveTo(Full());
        finishing = false;
        if (!Halted()) Complete();
        return;
    }
    killed = true;
}

// ==== Tweener ====

void Tweener::ApplyLoop(std::int64_t loop, double local) {
    // A tween without duration counts as fully played. The share is mirrored before easing, so a
    // Yoyo loop retraces the same curve: a quarter into loop 1 it renders the eased value of 0.75.
    double share = duration > 0 ? local / duration : 1.0;
    if (!Forward(loop)) share = 1.0 - share;
    apply(Shape(float(share)));
}

// ==== SequenceCore ====

bool SequenceCore::Contains(const TweenCore& tween) const {
    for (const Slot& slot : slots_) {
        if (slot.tween.get() == &tween) return true;
        if (auto* inner = dynamic_cast<const SequenceCore*>(slot.tween.get()); inner && inner->Contains(tween))
            return true;
    }
    return false;
}

void SequenceCore::Add(const std::shared_ptr<TweenCore>& tween, double start) {
    if (started) throw Usage("tween: a sequence can not change once it has started");
    if (parent != nullptr) throw Usage("tween: a sequence inside another can not change");
    if (!tween->Active()) throw Usage("tween: a tween that has ended can not join a sequence");
    if (tween->started) throw Usage("tween: a tween that has started can not join a sequence");
    if (tween->parent != nullptr) throw Usage("tween: the tween is in a sequence already");
    if (tween->Infinite()) throw Usage("tween: a tween that loops forever can not join a sequence");
    if (tween.get() == this) throw Usage("tween: a sequence can not hold itself");
    if (auto* inner = dynamic_cast<const SequenceCore*>(tween.get()); inner && inner->Contains(*this))
        throw Usage("tween: a sequence can not hold a sequence that holds it");
    // Setting parent also takes the tween from the runner, whose Update() skips tweens with a
    // parent and then drops them from its list.
    tween->parent = this;
    Slot slot{tween, start, tween->delay + tween->Full(), -1};
    duration = std::max(duration, slot.start + slot.span);
    lastStart_ = start;
    slots_.push_back(std::move(slot));
}

void SequenceCore::AddInterval(double seconds) {
    if (started) throw Usage("tween: a sequence can not change once it has started");
    if (parent != nullptr) throw Usage("tween: a sequence inside another can not change");
    lastStart_ = duration;
    duration += seconds;
}

// Nested tweens are only marked killed, with no end values and no OnComplete. The search goes on
// inside a nested sequence even when that sequence itself matched.
int SequenceCore::KillNested(const Object* target) {
    int count = 0;
    for (Slot& slot : slots_) {
        TweenCore& t = *slot.tween;
        if (t.target == target && t.Active()) {
            t.killed = true;
            ++count;
        }
        if (auto* inner = dynamic_cast<SequenceCore*>(&t)) count += inner->KillNested(target);
    }
    return count;
}

// Only the playing order is made here. Nested tweens read their start values when the timeline
// reaches them, so an appended tween starts from where the one before it left the value.
void SequenceCore::Capture() {
    order_.resize(slots_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(),
                     [this](std::size_t a, std::size_t b) { return slots_[a].start < slots_[b].start; });
}

void SequenceCore::ApplyLoop(std::int64_t loop, double local) {
    // In a 4-second Yoyo sequence, 1 second into loop 1 is timeline time 3, so the slots are
    // played backward.
    double time = Forward(loop) ? local : duration - local;
    // NOTE: a linear timeline stays in double; shaping goes through float, which is plenty for easing.
    if (duration > 0 && (curve || ease != Ease::Linear)) time = duration * Shape(float(time / duration));
    if (loop > lastLoop_ && loopType == LoopType::Restart) Goto(0);  // rewind: every slot back to its start
    lastLoop_ = loop;
    if (!Halted()) Goto(time);
}

void SequenceCore::Goto(double time) {
    // Going back in reverse order lets the earliest slot write last. If one tween moves x from 0
    // to 1 and the next from 1 to 5, a rewind restores 1 and then 0, the value before both.
    const bool forward = time >= timeline_;
    timeline_ = time;
    const std::size_t n = order_.size();
    for (std::size_t k = 0; k < n && !Halted(); ++k) {
        Slot& slot = slots_[order_[forward ? k : n - 1 - k]];
        GotoSlot(slot, time, forward);
    }
}

void SequenceCore::GotoSlot(Slot& slot, double time, bool forward) {
    if (slot.local < 0 && time < slot.start) return;  // not reached yet: its start values are not read early
    const double local = std::clamp(time - slot.start, 0.0, slot.span);
    // A slot the timeline has already passed keeps local equal to its span and is not rendered
    // again, so it does not overwrite what later slots set on the same value.
    if (local == slot.local) return;
    slot.local = local;
    TweenCore& t = *slot.tween;
    if (t.killed) return;
    if (t.TargetGone()) {
        t.killed = true;
        return;
    }
    if (local < t.delay) {
        // Before its delay: back to its start values when it had begun.
        if (t.started) t.MoveTo(0);
        t.completed = false;
        return;
    }
    if (!t.started) {
        t.started = true;
        t.Capture();
        if (t.killed) return;
    }
    const double full = t.Full();
    // The span was summed as delay plus Full(), so subtracting the delay can round to just above
    // Full(); min keeps the position in range.
    const double pos = std::min(local - t.delay, full);
    t.MoveTo(pos);
    if (t.killed) return;
    const bool atEnd = pos >= full - kTimeEpsilon;
    if (atEnd && forward && !t.completed) {
        t.completed = true;
        Fire(t.onComplete);
    } else if (!atEnd) {
        // Clearing the mark when the timeline moves back off the end lets OnComplete run again on
        // the next pass forward.
        t.completed = false;
    }
}

}  // namespace engine::tween_detail
