#include "engine/tween/EaseCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kNeutralWeight = 1.0f / 3.0f;

bool Weighted(WeightedMode mode, bool outSide) {
    return mode == WeightedMode::Both || mode == (outSide ? WeightedMode::Out : WeightedMode::In);
}

// The value of the segment from a to b at time t (a.time <= t <= b.time, a.time < b.time).
float Segment(const CurveKey& a, const CurveKey& b, float t) {
    const float dt = b.time - a.time;
    // Infinite tangents make a step: the curve holds a's value up to b.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return t < b.time ? a.value : b.value;
    const float wOut = Weighted(a.weightedMode, true) ? a.outWeight : kNeutralWeight;
    const float wIn = Weighted(b.weightedMode, false) ? b.inWeight : kNeutralWeight;
    // Control points of the Bezier, as offsets from a in time and value.
    const double x1 = wOut * dt, y1 = a.value + double(a.outTangent) * wOut * dt;
    const double x2 = dt - wIn * dt, y2 = b.value - double(b.inTangent) * wIn * dt;
    const double x = t - a.time;
    auto bezier = [](double p0, double p1, double p2, double p3, double u) {
        const double v = 1.0 - u;
        return v * v * v * p0 + 3.0 * v * v * u * p1 + 3.0 * v * u * u * p2 + u * u * u * p3;
    };
    double u = x / dt;
    const bool neutral = std::fabs(wOut - kNeutralWeight) < 1e-6f && std::fabs(wIn - kNeutralWeight) < 1e-6f;
    if (!neutral) {
        // Time along the curve is monotonic in u while its control points stay within the segment: bisect for
        // the u that reaches x (40 halvings are far below a float's resolution).
        const double cx1 = std::clamp(x1, 0.0, double(dt)), cx2 = std::clamp(x2, 0.0, double(dt));
        double lo = 0.0, hi = 1.0;
        for (int i = 0; i < 40; ++i) {
            u = (lo + hi) / 2.0;
            if (bezier(0.0, cx1, cx2, dt, u) < x)
                lo = u;
            else
                hi = u;
        }
        u = (lo + hi) / 2.0;
    }
    return float(bezier(a.value, y1, y2, b.value, u));
}

}  // namespace

EaseCurve::EaseCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

std::size_t EaseCurve::AddKey(CurveKey key) {
    auto at =
        std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const CurveKey& k) { return t < k.time; });
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return std::size_t(index);
}

float EaseCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (!(time > keys_.front().time)) return keys_.front().value;  // NaN too
    if (time >= keys_.back().time) return keys_.back().value;
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    if (!(b.time > a.time)) return b.value;
    return Segment(a, b, time);
}

}  // namespace engine
