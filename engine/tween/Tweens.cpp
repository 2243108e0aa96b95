/*
 * Builds the concrete tweens and registers them with the current engine's runner. A factory checks
 * its arguments, then hands Make() two functions: one runs when the tween starts, as a rule to
 * read the start value, and the other sets the value for an eased share. The two keep common state
 * behind a shared_ptr, because each is stored in its own std::function. Make() gives the core both
 * to the runner and to the returned handle, so a tween plays on after its handle is dropped.
 */
#include "engine/tween/Tweens.h"

#include "engine/base/Failure.h"
#include "engine/core/math/Quaternion.h"
#include "engine/render/RenderComponent.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenRunner.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

Ref<Transform> Tweens::Checked(const Ref<Transform>& transform) {
    if (!transform) throw MissingObject("tween: the transform is none or destroyed");
    return transform;
}

Tween Tweens::Make(const Object* target, double seconds, std::function<void()> capture,
                   std::function<void(float)> apply) {
    // Checked before the runner is fetched, so a bad duration registers nothing. Zero is allowed:
    // such a tween renders its end in the first frame it moves.
    if (!(std::isfinite(seconds) && seconds >= 0))
        throw InvalidArgument(fmt::format("tween: duration [{}] is not a number of seconds of at least 0", seconds));
    TweenRunner& runner = TweenRunner::Current();
    auto core = std::make_shared<tween_detail::Tweener>();
    core->duration = seconds;
    core->capture = std::move(capture);
    core->apply = std::move(apply);
    if (target != nullptr) {
        core->target = target;
        // The life token is what TargetGone() asks, so a destroyed target stops the tween before
        // apply touches it.
        core->targetLife = target->Life();
    }
    // Add() copies the tween's delay, still 0 here, into delayLeft; a SetDelay() chained on the
    // returned handle adjusts both.
    runner.Add(core);
    return Tween(std::move(core));
}

// ==== position ====

Tween Tweens::Move(const Ref<Transform>& transform, Vector3 to, double seconds) {
    // The lambdas hold their own Ref copy, because the caller's reference may be gone by the time
    // a frame runs them.
    Ref<Transform> t = Checked(transform);
    auto start = std::make_shared<Vector3>();
    return Make(
        t.Get(), seconds, [t, start] { *start = t->Position(); },
        [t, start, to](float share) { t->Position(Vector3::LerpUnclamped(*start, to, share)); });
}

Tween Tweens::LocalMove(const Ref<Transform>& transform, Vector3 to, double seconds) {
    Ref<Transform> t = Checked(transform);
    auto start = std::make_shared<Vector3>();
    return Make(
        t.Get(), seconds, [t, start] { *start = t->LocalPosition(); },
        [t, start, to](float share) { t->LocalPosition(Vector3::LerpUnclamped(*start, to, share)); });
}

namespace {

// A tween of one axis of the local position: float Vector3::* picks x, y or z.
Tween LocalMoveAxis(const Ref<Transform>& t, float Vector3::* axis, float to, double seconds,
                    Tween (*make)(const Object*, double, std::function<void()>, std::function<void(float)>)) {
    // The start is read when the tween starts and not here, so a delayed or appended tween begins
    // from wherever the transform is by then.
    auto start = std::make_shared<float>();
    return make(
        t.Get(), seconds, [t, start, axis] { *start = t->LocalPosition().*axis; },
        [t, start, axis, to](float share) {
            // The whole position is read afresh at each step and only one axis is replaced, so
            // tweens of x, y and z can run on the same transform together. From 2 to 10, a share
            // of 0.25 sets 4, and an overshooting share of 1.1 sets 10.8.
            Vector3 p = t->LocalPosition();
            p.*axis = *start + (to - *start) * share;
            t->LocalPosition(p);
        });
}

}  // namespace

Tween Tweens::LocalMoveX(const Ref<Transform>& transform, float to, double seconds) {
    return LocalMoveAxis(Checked(transform), &Vector3::x, to, seconds, &Tweens::Make);
}
Tween Tweens::LocalMoveY(const Ref<Transform>& transform, float to, double seconds) {
    return LocalMoveAxis(Checked(transform), &Vector3::y, to, seconds, &Tweens::Make);
}
Tween Tweens::LocalMoveZ(const Ref<Transform>& transform, float to, double seconds) {
    return LocalMoveAxis(Checked(transform), &Vector3::z, to, seconds, &Tweens::Make);
}

// ==== rotation ====

Tween Tweens::Rotate(const Ref<Transform>& transform, Vector3 euler, double seconds) {
    Ref<Transform> t = Checked(transform);
    auto start = std::make_shared<Quaternion>();
    // The end is fixed as a rotation, not as angles, so turns are not counted; RotateBy scales the
    // angles and keeps full turns.
    const Quaternion end = Quaternion::Euler(euler);
    return Make(
        t.Get(), seconds, [t, start] { *start = t->Rotation(); },
        [t, start, end](float share) { t->Rotation(Quaternion::SlerpUnclamped(*start, end, share)); });
}

Tween Tweens::LocalRotate(const Ref<Transform>& transform, Vector3 euler, double seconds) {
    Ref<Transform> t = Checked(transform);
    auto start = std::make_shared<Quaternion>();
    const Quaternion end = Quaternion::Euler(euler);
    return Make(
        t.Get(), seconds, [t, start] { *start = t->LocalRotation(); },
        [t, start, end](float share) { t->LocalRotation(Quaternion::SlerpUnclamped(*start, end, share)); });
}

Tween Tweens::RotateBy(const Ref<Transform>& transform, Vector3 euler, double seconds, Space relativeTo) {
    Ref<Transform> t = Checked(transform);
    // NOTE: the added angles are scaled, not the rotations slerped, so that a turn of 360 or more is not taken
    // the short way round (which would not move at all).
    auto start = std::make_shared<Quaternion>();
    // The local rotation is kept as the start for both spaces. Every step is computed from it and
    // not from the previous step, so rounding does not build up.
    return Make(
        t.Get(), seconds, [t, start] { *start = t->LocalRotation(); },
        [t, start, euler, relativeTo](float share) {
            // A turn of 720 degrees about one axis stands at 180 at a share of 0.25 and at 360 at
            // 0.5.
            const Quaternion add = Quaternion::Euler(euler * share);
            if (relativeTo == Space::Self) {
                // Multiplying on the right turns about the transform's own axes; the world case
                // below multiplies on the left.
                t->LocalRotation(*start * add);
            } else {
                // World axes: turn the world rotation the start had, then express it under the current parent.
                Ref<Transform> parent = t->Parent();
                // The parent's rotation is read at each step, so the result follows a parent that
                // turns meanwhile. At share 0 the added turn is the identity, and the parent's
                // rotation and its inverse cancel to leave the start. Without a parent, world and
                // local rotation are the same.
                const Quaternion parentRotation = parent ? parent->Rotation() : Quaternion::identity;
                const Quaternion world = add * (parentRotation * *start);
                t->LocalRotation(Quaternion::Inverse(parentRotation) * world);
            }
        });
}

// ==== scale ====

Tween Tweens::Scale(const Ref<Transform>& transform, Vector3 to, double seconds) {
    Ref<Transform> t = Checked(transform);
    auto start = std::make_shared<Vector3>();
    return Make(
        t.Get(), seconds, [t, start] { *start = t->LocalScale(); },
        [t, start, to](float share) { t->LocalScale(Vector3::LerpUnclamped(*start, to, share)); });
}

Tween Tweens::Scale(const Ref<Transform>& transform, float to, double seconds) {
    return Scale(transform, Vector3(to, to, to), seconds);
}

// ==== generic ====

Tween Tweens::Fade(const Object& target, std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
                   double seconds) {
    // Checked here because an empty std::function would otherwise throw only later, when a frame
    // calls it.
    if (!getter || !setter) throw InvalidArgument("tween: Fade needs a getter and a setter");
    auto start = std::make_shared<float>();
    // Only alpha is remembered. Each step takes the current colour and replaces its alpha, so
    // changes to red, green and blue made meanwhile are kept. Fading from 1 to 0, a share of 0.25
    // sets alpha 0.75.
    return Make(
        &target, seconds, [getter, start] { *start = getter().a; },
        [getter, setter, start, alpha](float share) { setter(getter().WithAlpha(*start + (alpha - *start) * share)); });
}

// ==== blendable colours ====

Tween Tweens::BlendableColor(const Object& target, std::function<Color()> getter, std::function<void(Color)> setter,
                             Color end, double seconds) {
    if (!getter || !setter) throw InvalidArgument("tween: BlendableColor needs a getter and a setter");
    // The whole change is fixed by the call (from the colour then), so that tweens made together all count from
    // the same colour; each step adds only what its share adds to the part already given, so what other code or
    // other tweens did to the colour meanwhile stays in it.
    struct Blend {
        Color change{0, 0, 0, 0};
        Color given{0, 0, 0, 0};
    };
    auto blend = std::make_shared<Blend>();
    // The getter runs during this call, even if the tween is delayed. Two tweens made together on
    // a channel at 0, with ends 0.3 and 0.5, add 0.3 and 0.5 and finish at 0.8 together.
    blend->change = end - getter();
    // Nothing has been added yet when the tween starts, so the count of what was given begins at
    // zero.
    return Make(
        &target, seconds, [blend] { blend->given = Color(0, 0, 0, 0); },
        [getter, setter, blend](float share) {
            // For a change of 0.8, a share of 0.25 wants 0.2 in total and a share of 0.5 wants
            // 0.4, so the second step adds 0.2. When a Yoyo loop runs back, the difference is
            // negative and takes the colour away again.
            const Color wanted = blend->change * share;
            setter(getter() + (wanted - blend->given));
            // Must follow the setter line, which still needs the old amount to work out the
            // difference.
            blend->given = wanted;
        });
}

Tween Tweens::BlendableTint(const Ref<RenderComponent>& renderer, Color end, double seconds) {
    if (!renderer) throw MissingObject("tween: the renderer is none or destroyed");
    // The material is fetched once and kept alive by the lambdas, so the tween goes on colouring
    // this one even if the renderer is given another. The renderer is still the target, and its
    // destruction stops the tween.
    std::shared_ptr<Material> material = renderer->GetMaterial();
    return BlendableColor(
        *renderer, [material] { return material->tint; }, [material](Color c) { material->tint = c; }, end, seconds);
}

// ==== sequences and control ====

Sequence Tweens::NewSequence() {
    TweenRunner& runner = TweenRunner::Current();
    auto core = std::make_shared<tween_detail::SequenceCore>();
    // The sequence is registered while still empty and first moves in the next frame, so it has to
    // be laid out before then. One left empty has duration 0 and completes in that frame.
    runner.Add(core);
    return Sequence(std::move(core));
}

// With complete set, only top-level tweens of the target reach their end values; those nested in
// sequences are just stopped. The result counts both.
int Tweens::Kill(const Object& target, bool complete) { return TweenRunner::Current().Kill(target, complete); }

std::size_t Tweens::ActiveCount() { return TweenRunner::Current().ActiveCount(); }

}  // namespace engine
