#pragma once

#include "engine/core/math/Vector3.h"

#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

// Angle conversions, wrapping and layouts on a circle.
// - Angles are degrees unless a name says radians ("arc"). Main thread only.

namespace Util::Math {

// num wrapped into [0, circle) for a positive circle: Loop(-1, 4) is 3, Loop(9, 4) is 1. The remainder takes
// num's sign and is moved up by circle when negative. A circle of 0 throws InvalidArgument.
int Loop(int num, int circle);
// As above with the floating remainder: Loop(-0.25, 1) is 0.75. A circle of 0 gives NaN.
float Loop(float num, float circle);

float AngleToArc(float angle);  // degrees to radians
float ArcToAngle(float arc);    // radians to degrees

// The angle in radians of point i of c points spread evenly on a circle, starting ofs degrees round.
float CircleAngle(int c, float ofs, int i);

// Calls onC(i, position) for c points on a circle of radius r in the XZ plane around the origin, i from 0 in
// order: position = (cos a * r, 0, sin a * r), a = ofs in radians + 2 pi / c * i. Given a callback that also
// takes a third argument, passes the Euler angles (0, -a in degrees, 0) that turn about the vertical axis by
// minus the point's angle. Nothing is called when c is 0 or less.
template <class F>
void CircleXZ(int c, float r, float ofs, F&& onC) {
    static_assert(
        std::is_invocable_v<F&, int, engine::Vector3, engine::Vector3> || std::is_invocable_v<F&, int, engine::Vector3>,
        "Util.Math.CircleXZ: the callback takes (int, Vector3) or (int, Vector3, Vector3)");
    for (int i = 0; i < c; ++i) {
        const float a = CircleAngle(c, ofs, i);
        // Cosine and sine in double, rounded to float, as the engine's float maths does.
        const engine::Vector3 position(static_cast<float>(std::cos(double(a))) * r, 0.0f,
                                       static_cast<float>(std::sin(double(a))) * r);
        if constexpr (std::is_invocable_v<F&, int, engine::Vector3, engine::Vector3>)
            onC(i, position, engine::Vector3(0.0f, a * -57.29578f, 0.0f));
        else
            onC(i, position);
    }
}
template <class F>
void CircleXZ(int c, float r, F&& onC) {
    CircleXZ(c, r, 0.0f, std::forward<F>(onC));
}

// 16 points (z = 0) along a figure of eight of two circles of radius unit centred at (unit, 0) and (-unit, 0),
// every 45 degrees, passing the origin after points 6 and 14.
std::vector<engine::Vector3> GetLimitSignPoss(float unit);

}  // namespace Util::Math
