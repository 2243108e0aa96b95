/*
 * Computes easing values from closed formulas. Eased settles the ends of the range first, then
 * picks a formula by enumerator, so the formulas see only progress strictly between 0 and 1.
 * Several In curves are reused: InOut builds two-sided forms from them, and the power and bounce
 * families get one direction by mirroring the other.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;             // overshoot of the Back family: about 10 %
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot for each half of InOutBack
constexpr float kElasticPeriod = 0.3f;        // share of the time one oscillation of Elastic takes

float OutBounce(float t) {
    // Four parabolic hops of falling height.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    // n equals d * d, so this hop reaches exactly 1 at t = 1/d. Later hops are centred and raised
    // to touch 1 where they meet: at t = 2/d the second gives 0.25 + 0.75.
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t) {
    // The formula gives about -0.0005 at 0, so the ends are pinned.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    constexpr float c = 2.0f * kPi / kElasticPeriod;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c / 10.0f);
}

float OutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    constexpr float c = 2.0f * kPi / kElasticPeriod;
    // The phase makes the sine -1 at t = 0, so the curve starts at 0; the power then damps the
    // swing around 1.
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c / 10.0f) + 1.0f;
}

// The InOut form of any In function: the In curve over the first half, its mirror over the second.
template <class F>
float InOut(F in, float t) {
    // The halves meet at 0.5 because in(1) is 1. With a square, t = 0.75 gives 1 - 0.25 / 2 =
    // 0.875.
    return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

}  // namespace

float Eased(Ease ease, float t) {
    // NaN fails every comparison: map it to the start rather than let it reach a transform.
    if (!(t > 0.0f)) return 0.0f;
    // Needed for an exact end: OutExpo's formula would stop at about 0.999.
    if (t >= 1.0f) return 1.0f;
    auto inPower = [](int n) { return [n](float x) { return Power(x, n); }; };
    auto outPower = [](int n, float x) { return 1.0f - Power(1.0f - x, n); };
    auto inExpo = [](float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * x - 10.0f); };
    // The max keeps a negative number, and so NaN, out of the square root.
    auto inCirc = [](float x) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - x * x)); };
    auto inBounce = [](float x) { return 1.0f - OutBounce(1.0f - x); };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return Power(t, 2);
        case Ease::OutQuad: return outPower(2, t);
        case Ease::InOutQuad: return InOut(inPower(2), t);
        case Ease::InCubic: return Power(t, 3);
        case Ease::OutCubic: return outPower(3, t);
        case Ease::InOutCubic: return InOut(inPower(3), t);
        case Ease::InQuart: return Power(t, 4);
        case Ease::OutQuart: return outPower(4, t);
        case Ease::InOutQuart: return InOut(inPower(4), t);
        case Ease::InQuint: return Power(t, 5);
        case Ease::OutQuint: return outPower(5, t);
        case Ease::InOutQuint: return InOut(inPower(5), t);
        case Ease::InExpo: return inExpo(t);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo: return InOut(inExpo, t);
        case Ease::InCirc: return inCirc(t);
        case Ease::OutCirc: return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case Ease::InOutCirc: return InOut(inCirc, t);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOut(InElastic, t);
        // Negative until t is about 0.63, with its lowest point near -0.1.
        case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            // u runs from -1 to 0, which mirrors InBack.
            float u = t - 1.0f;
            return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
        }
        // InOut halves the curve's dip, so the larger constant makes it about 0.2 here, leaving
        // 0.1 in the result.
        case Ease::InOutBack: return InOut([](float x) { return x * x * ((kBackInOut + 1.0f) * x - kBackInOut); }, t);
        case Ease::InBounce: return inBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(inBounce, t);
    }
    return t;  // a value outside the enumeration: no easing
}

}  // namespace engine
