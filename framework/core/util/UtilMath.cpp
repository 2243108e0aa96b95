/*
 * Wraps integers and floats into a cycle, converts between degrees and radians by fixed factors,
 * and lays out points on circles. The functions keep no state; CircleAngle supplies the angle from
 * which the header's CircleXZ places each point.
 */
#include "framework/core/util/UtilMath.h"

#include "engine/base/Failure.h"

#include <fmt/format.h>

#include <cstdint>

namespace Util::Math {

int Loop(int num, int circle) {
    if (circle == 0) throw engine::InvalidArgument(fmt::format("Util.Math.Loop: circle of 0 for [{}]", num));
    // In 64 bits: INT_MIN % -1 and INT_MIN + a negative remainder overflow in 32. The result wraps to 32 bits
    // the way the two's-complement arithmetic of the original does.
    std::int64_t r = static_cast<std::int64_t>(num) % circle;
    // For a positive circle the remainder is above -circle, so one addition is enough: -5 by 4
    // leaves -1, then 3.
    if (r < 0) r += circle;
    return static_cast<int>(static_cast<std::uint32_t>(r));
}

float Loop(float num, float circle) {
    float r = std::fmod(num, circle);
    if (r < 0.0f) r += circle;
    return r;
}

float AngleToArc(float angle) { return angle * 0.017453292f; }

float ArcToAngle(float arc) { return arc * 57.29578f; }

float CircleAngle(int c, float ofs, int i) {
    return ofs * 0.017453292f + (6.2831855f / static_cast<float>(c)) * static_cast<float>(i);
}

std::vector<engine::Vector3> GetLimitSignPoss(float unit) {
    // The sine and cosine of 45 degrees, scaled to the radius: the diagonal points' offset from
    // their circle's centre.
    const float a = unit * 0.70710677f;
    return {
        {unit - a, a, 0.0f},   {unit, unit, 0.0f},   {unit + a, a, 0.0f},  {2.0f * unit, 0.0f, 0.0f},
        {unit + a, -a, 0.0f},  {unit, -unit, 0.0f},  {unit - a, -a, 0.0f}, {0.0f, 0.0f, 0.0f},
        {a - unit, a, 0.0f},   {-unit, unit, 0.0f},  {-unit - a, a, 0.0f}, {-2.0f * unit, 0.0f, 0.0f},
        {-unit - a, -a, 0.0f}, {-unit, -unit, 0.0f}, {a - unit, -a, 0.0f}, {0.0f, 0.0f, 0.0f},
    };
}

}  // namespace Util::Math
