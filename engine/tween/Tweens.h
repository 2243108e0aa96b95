#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

class Object;
class RenderComponent;

namespace tween_detail {
class Tweener;
}

// Value types a generic tween can drive.
template <class T>
concept Tweenable =
    std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, int> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Vector4> || std::same_as<T, Color>;

// The tween library's entry points: every tween starts playing at once (see Tween for when it moves) and is
// driven by the current engine (Usage when there is none).
// - Seconds are scaled game time; a duration or delay that is negative or not finite throws InvalidArgument; 0
//   sets the end value in the next frame.
// - Transform tweens take the transform as their target: Kill(transform) finds them, and they stop silently when it
//   is destroyed. A none or destroyed transform throws MissingObject.
// - Generic tweens read and write through a getter and a setter. Give them a target when those reach an object
//   that may be destroyed: the tween stops with it and never calls them after. UI code builds its anchored moves,
//   colour and alpha fades on these (a RectTransform's anchored position is a Vector2 getter/setter pair).
// - Rotations: Rotate and LocalRotate turn the shortest way to an absolute rotation; RotateBy adds Euler angles
//   about the transform's own axes (Space::Self) or the world's, any size (-360 is one whole turn).
class Tweens {
public:
    // --- position ---
    static Tween Move(const Ref<Transform>& transform, Vector3 to, double seconds);
    static Tween LocalMove(const Ref<Transform>& transform, Vector3 to, double seconds);
    // One axis of the local position; the other two stay free for other code and tweens.
    static Tween LocalMoveX(const Ref<Transform>& transform, float to, double seconds);
    static Tween LocalMoveY(const Ref<Transform>& transform, float to, double seconds);
    static Tween LocalMoveZ(const Ref<Transform>& transform, float to, double seconds);

    // --- rotation (Euler degrees) ---
    static Tween Rotate(const Ref<Transform>& transform, Vector3 euler, double seconds);
    static Tween LocalRotate(const Ref<Transform>& transform, Vector3 euler, double seconds);
    static Tween RotateBy(const Ref<Transform>& transform, Vector3 euler, double seconds,
                          Space relativeTo = Space::Self);

    // --- scale (local) ---
    static Tween Scale(const Ref<Transform>& transform, Vector3 to, double seconds);
    static Tween Scale(const Ref<Transform>& transform, float to, double seconds);

    // --- generic values ---
    // From getter()'s value when it starts to end; int values are rounded to the nearest whole number.
    template <Tweenable T>
    static Tween To(std::function<T()> getter, std::function<void(T)> setter, T end, double seconds);
    template <Tweenable T>
    static Tween To(const Object& target, std::function<T()> getter, std::function<void(T)> setter, T end,
                    double seconds);
    // The alpha of a colour to alpha; the colour's other channels stay free.
    static Tween Fade(const Object& target, std::function<Color()> getter, std::function<void(Color)> setter,
                      float alpha, double seconds);

    // --- blendable colours ---
    // Adds the change from the colour's value at the call to end, share by share, to what the colour holds at each
    // step, instead of setting it: several such tweens on one colour add up (a tint to red that starts while
    // another one still fades back to white ends where both changes together take it).
    static Tween BlendableColor(const Object& target, std::function<Color()> getter, std::function<void(Color)> setter,
                                Color end, double seconds);
    // BlendableColor of the tint of the renderer's own material (RenderComponent::GetMaterial, made on the call),
    // with the renderer as target. MissingObject when the renderer is none or destroyed.
    static Tween BlendableTint(const Ref<RenderComponent>& renderer, Color end, double seconds);

    // --- sequences ---
    // An empty sequence, playing (lay it out in the same frame; see Sequence).
    static Sequence NewSequence();

    // --- control ---
    // Kills every tween whose target is target (complete: as Tween::Kill); returns how many.
    static int Kill(const Object& target, bool complete = false);
    // Top-level tweens and sequences of the current engine that have not ended.
    static std::size_t ActiveCount();

private:
    // A tweener playing from now on: target may be null; capture and apply as Tweener describes.
    static Tween Make(const Object* target, double seconds, std::function<void()> capture,
                      std::function<void(float)> apply);
    static Ref<Transform> Checked(const Ref<Transform>& transform);
};

// ==== templates ====

namespace tween_detail {

template <class T>
T Interpolate(const T& a, const T& b, float share) {
    if constexpr (std::same_as<T, int>) {
        double v = double(a) + (double(b) - double(a)) * double(share);
        // NOTE: overshooting easings may leave int's range; clamp first, since converting such a double is undefined.
        v = std::clamp(std::round(v), -2147483648.0, 2147483647.0);
        return static_cast<int>(v);
    } else if constexpr (std::same_as<T, float> || std::same_as<T, double>) {
        return a + (b - a) * static_cast<T>(share);
    } else {
        return T::LerpUnclamped(a, b, share);
    }
}

}  // namespace tween_detail

template <Tweenable T>
Tween Tweens::To(std::function<T()> getter, std::function<void(T)> setter, T end, double seconds) {
    if (!getter || !setter) throw InvalidArgument("tween: To needs a getter and a setter");
    auto start = std::make_shared<T>();
    return Make(
        nullptr, seconds, [getter, start] { *start = getter(); },
        [setter, start, end](float share) { setter(tween_detail::Interpolate(*start, end, share)); });
}

template <Tweenable T>
Tween Tweens::To(const Object& target, std::function<T()> getter, std::function<void(T)> setter, T end,
                 double seconds) {
    if (!getter || !setter) throw InvalidArgument("tween: To needs a getter and a setter");
    auto start = std::make_shared<T>();
    return Make(
        &target, seconds, [getter, start] { *start = getter(); },
        [setter, start, end](float share) { setter(tween_detail::Interpolate(*start, end, share)); });
}

}  // namespace engine
