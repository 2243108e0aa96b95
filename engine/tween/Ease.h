#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace engine {

// The standard easing functions: how a tween's progress (0..1 of its time) maps to the share of the change applied.
// - In starts slowly, Out ends slowly, InOut does both; Back overshoots, Elastic and Bounce oscillate, so their
//   values leave 0..1 in between while always starting at 0 and ending at 1.
// - Tweens that set none use kDefaultEase; a curve of keys (EaseCurve) can stand in for any of these.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};
BOOST_DESCRIBE_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
                    InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc,
                    OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce,
                    OutBounce, InOutBounce)

// NOTE: ends gently without overshooting, which suits fades and UI moves that set no easing of their own.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased share for progress t; t is clamped to 0..1 first, so 0 gives 0 and 1 gives 1 for every function.
float Eased(Ease ease, float t);

}  // namespace engine
