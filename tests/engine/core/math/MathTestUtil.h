/*
 * Gives the maths tests readable failure output and comparisons with a tolerance. GoogleTest finds
 * the PrintTo overloads by argument-dependent lookup, so they must stay in the namespace of the
 * types they print. The comparisons return an AssertionResult, so EXPECT_TRUE shows the differing
 * values instead of a bare false.
 */
#pragma once

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace engine {

// Readable failure output for the maths types.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << fmt::format("{:.6f}", v); }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << fmt::format("{:.6f}", v); }
inline void PrintTo(const Vector4& v, std::ostream* os) { *os << fmt::format("{:.6f}", v); }
inline void PrintTo(const Quaternion& q, std::ostream* os) { *os << fmt::format("{:.6f}", q); }
// Prints row by row, as a matrix is written on paper, although its elements are stored by column.
inline void PrintTo(const Matrix4x4& m, std::ostream* os) {
    for (int r = 0; r < 4; ++r) *os << fmt::format("{:.5f}", m.GetRow(r));
}

// The tolerance bounds the distance between the points, not the difference on each axis.
inline testing::AssertionResult Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    if (Vector3::Distance(a, b) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("{:.6f} and {:.6f} differ by {}", a, b, Vector3::Distance(a, b));
}

// Same rotation, judged by where the three axes go, so q and -q count as equal.
inline testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float tolerance = 1e-4f) {
    // The images of the three axes determine a rotation completely. For unit quaternions the
    // default tolerance allows a difference of roughly 0.006 degrees.
    for (Vector3 axis : {Vector3::right, Vector3::up, Vector3::forward}) {
        if (Vector3::Distance(a * axis, b * axis) > tolerance) {
            return testing::AssertionFailure()
                   << fmt::format("{:.6f} and {:.6f} send {} to {:.6f} and {:.6f}", a, b, axis, a * axis, b * axis);
        }
    }
    return testing::AssertionSuccess();
}

inline testing::AssertionResult Near(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-4f) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Written as a negated <= so that a NaN element counts as a difference; a plain >
            // would be false for NaN and let it pass.
            if (!(std::fabs(a(r, c) - b(r, c)) <= tolerance)) {
                return testing::AssertionFailure() << fmt::format("element ({}, {}): {} vs {}", r, c, a(r, c), b(r, c));
            }
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace engine
