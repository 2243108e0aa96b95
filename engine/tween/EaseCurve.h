#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// Which of a key's weights shape the curve; an unweighted side uses the neutral weight 1/3.
enum class WeightedMode : std::uint8_t { None, In, Out, Both };
BOOST_DESCRIBE_ENUM(WeightedMode, None, In, Out, Both)

// One key of an EaseCurve: a point with the slopes and weights of the curve on either side of it.
struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;           // slope (value per time) arriving at the key
    float outTangent = 0;          // slope leaving the key
    float inWeight = 1.0f / 3.0f;  // reach of the arriving tangent, as a share of the segment's length in time
    float outWeight = 1.0f / 3.0f;
    WeightedMode weightedMode = WeightedMode::None;
    int tangentMode = 0;  // kept for editing tools; does not change the shape
};
BOOST_DESCRIBE_STRUCT(CurveKey, (),
                      (time, value, inTangent, outTangent, inWeight, outWeight, weightedMode, tangentMode))

// A curve through weighted keys, used as a tween's easing (evaluated from 0 to 1 over the tween's time) or
// anywhere a shaped value over time is wanted.
// - Between two keys the curve is a cubic Bezier in (time, value) whose inner control points lie along the keys'
//   tangents, each at its weight times the segment's length in time; with both weights at 1/3 this is the cubic
//   Hermite curve through the keys with the given slopes.
// - Before the first key and after the last the curve keeps the end keys' values; an empty curve is 0.
class EaseCurve {
public:
    EaseCurve() = default;
    // Keys in any order; they are sorted by time (keys of equal time keep their order).
    explicit EaseCurve(std::vector<CurveKey> keys);

    float Evaluate(float time) const;

    // Sorted by time; valid until the next AddKey.
    const std::vector<CurveKey>& Keys() const { return keys_; }
    // Inserts key in time order; returns its index.
    std::size_t AddKey(CurveKey key);

private:
    std::vector<CurveKey> keys_;
};

}  // namespace engine
