/*
 * Fixes the numeric conventions of Vector3: axis order in cross products, the tolerance of
 * equality, the sign and range of angles, and the results for zero-length or out-of-range input.
 * Tests with many inputs loop over a table and attach the formatted vectors to each check, so a
 * failure names its case. The last tests cover conversion to and from Vector2 and the text that
 * fmt produces for vectors.
 */
#include "engine/core/math/Vector3.h"

#include "tests/engine/core/math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    // The three products follow the cycle right, up, forward; swapping the operands of a cross
    // product negates its result, so the order matters here.
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
}

TEST(Vector3, NormalizingZeroOrTinyGivesZero) {
    EXPECT_EQ(Vector3::zero.normalized(), Vector3::zero);
    // A length of 1e-6 counts as zero, so the result is exactly 0 and not a unit vector blown up
    // from rounding noise.
    Vector3 tiny{1e-6f, 0, 0};
    EXPECT_EQ(tiny.normalized().x, 0.0f);
    Vector3 v{3, 4, 0};
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    EXPECT_FLOAT_EQ(v.magnitude(), 1.0f);
}

TEST(Vector3, EqualityIsWithinAHundredThousandth) {
    // The differences are about 0.000005 here and 0.00002 below, one on each side of the
    // tolerance. The extra parentheses keep the commas inside the braces from splitting the
    // macro's arguments.
    EXPECT_TRUE((Vector3{1, 2, 3} == Vector3{1.000005f, 2, 3}));
    EXPECT_FALSE((Vector3{1, 2, 3} == Vector3{1.00002f, 2, 3}));
    EXPECT_TRUE((Vector3{1, 2, 3} != Vector3{1, 2, 3.1f}));
}

TEST(Vector3, AngleIsUnsignedAndSafeOnZero) {
    struct Case {
        Vector3 from, to;
        float degrees;
    };
    // A cosine above 1 would make acos return NaN, which fails EXPECT_NEAR, so the last row passes
    // only if the cosine is kept in range.
    const std::vector<Case> cases = {
        {Vector3::forward, Vector3::right, 90}, {Vector3::forward, Vector3::left, 90},
        {Vector3::forward, Vector3::back, 180}, {Vector3::forward, {0, 0, 5}, 0},
        {{1, 1, 0}, Vector3::right, 45},        {Vector3::zero, Vector3::right, 0},
        {{1, 1e-4f, 0}, {1, 1e-4f, 0}, 0},  // cosine rounds to just above 1
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 0.01f) << fmt::format("{} to {}", c.from, c.to);
    }
}

TEST(Vector3, SignedAngleSignFollowsTheAxis) {
    struct Case {
        Vector3 from, to, axis;
        float degrees;
    };
    // For {1, 5, 1} the cosine is 1 / sqrt(27), about 0.19, which gives 78.9 degrees. Measuring
    // only the turn about up would ignore the 5 and give 45.
    const std::vector<Case> cases = {
        {Vector3::forward, Vector3::right, Vector3::up, 90},  // a positive turn about up: forward to right
        {Vector3::forward, Vector3::left, Vector3::up, -90},  {Vector3::forward, Vector3::right, Vector3::down, -90},
        {Vector3::forward, {1, 5, 1}, Vector3::up, 78.9042f},  // the axis only gives the sign
        {Vector3::forward, Vector3::back, Vector3::up, 180},   // no turn direction: positive
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.degrees, 0.01f)
            << fmt::format("{} to {} about {}", c.from, c.to, c.axis);
    }
}

TEST(Vector3, MoveTowardsNeverOvershoots) {
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, {10, 0, 0}, 3), (Vector3{3, 0, 0}));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, {1, 0, 0}, 3), (Vector3{1, 0, 0}));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::one, Vector3::one, 3), Vector3::one);  // no division by zero
    // A negative step moves away from the target, here 2 units in the opposite direction, and is
    // not limited.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, {1, 0, 0}, -2), (Vector3{-2, 0, 0}));
}

TEST(Vector3, ProjectionsAndReflection) {
    Vector3 v{2, 3, 4};
    // The target need not be unit length: 15 / 25 = 0.6, times (0, 5, 0), gives (0, 3, 0).
    EXPECT_EQ(Vector3::Project(v, {0, 5, 0}), (Vector3{0, 3, 0}));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up), (Vector3{2, 0, 4}));
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up), (Vector3{1, 1, 0}));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 0, 10}, 2), (Vector3{0, 0, 2}));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 0, 1}, 2), (Vector3{0, 0, 1}));
}

TEST(Vector3, LerpClampsAndUnclampedExtrapolates) {
    Vector3 a{0, 0, 0}, b{10, 20, 30};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), (Vector3{5, 10, 15}));
    EXPECT_EQ(Vector3::Lerp(a, b, 2), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2), (Vector3{20, 40, 60}));
}

TEST(Vector3, ConvertsToAndFromVector2) {
    Vector3 fromTwo = Vector2{1, 2};
    EXPECT_EQ(fromTwo, (Vector3{1, 2, 0}));
    Vector2 toTwo = Vector3{1, 2, 3};
    EXPECT_EQ(toTwo, (Vector2{1, 2}));
}

TEST(Vector3, FormatsWithTwoDecimals) {
    EXPECT_EQ(fmt::format("{}", Vector3{1, 2.004f, -3.5f}), "(1.00, 2.00, -3.50)");
    // The format spec applies to each component, not to the whole text.
    EXPECT_EQ(fmt::format("{:.3f}", Vector3{1, 2, 3}), "(1.000, 2.000, 3.000)");
    EXPECT_EQ(fmt::format("{}", Vector2{0.126f, 10}), "(0.13, 10.00)");
    EXPECT_EQ(fmt::format("{}", Vector4{1, 2, 3, 4}), "(1.00, 2.00, 3.00, 4.00)");
}

}  // namespace
}  // namespace engine
