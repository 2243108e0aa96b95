/*
 * Checks the 2D and 4D vectors against hand-worked values: turning directions, the basic
 * operations, and the conversion between three and four components.
 */
#include "engine/core/math/Vector2.h"

#include "tests/engine/core/math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(Vector2, SignedAngleIsPositiveCounterClockwise) {
    struct Case {
        Vector2 from, to;
        float degrees;
    };
    // Opposite directions must give +180, not -180, and a zero vector, which has no direction,
    // gives 0 rather than NaN.
    const std::vector<Case> cases = {
        {Vector2::right, Vector2::up, 90}, {Vector2::right, Vector2::down, -90}, {Vector2::right, {-1, 1}, 135},
        {Vector2::right, {-1, -1}, -135},  {Vector2::right, Vector2::left, 180}, {Vector2::right, Vector2::zero, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.degrees, 0.01f) << fmt::format("{} to {}", c.from, c.to);
    }
}

TEST(Vector2, PerpendicularTurnsCounterClockwise) {
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right), Vector2::up);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::up), Vector2::left);
}

TEST(Vector2, BasicsMatchVector3) {
    EXPECT_EQ((Vector2{3, 4}).magnitude(), 5.0f);
    EXPECT_EQ(Vector2::zero.normalized(), Vector2::zero);
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero, {0, 10}, 4), (Vector2{0, 4}));
    EXPECT_EQ(Vector2::ClampMagnitude({0, 10}, 2), (Vector2{0, 2}));
    // The dot product with up is -1, so the result is (1, -1) + 2 * (0, 1) = (1, 1).
    EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::up), (Vector2{1, 1}));
    EXPECT_EQ((Vector2{2, 3}) * (Vector2{4, 5}), (Vector2{8, 15}));
    EXPECT_EQ(Vector2::Max({1, 5}, {3, 2}), (Vector2{3, 5}));
}

TEST(Vector4, ConvertsAndNormalizes) {
    Vector4 v = Vector3{1, 2, 3};
    EXPECT_EQ(v, (Vector4{1, 2, 3, 0}));
    // Converting down drops w without dividing by it; a perspective divide would give (0.25, 0.5,
    // 0.75).
    Vector3 back = Vector4{1, 2, 3, 4};
    EXPECT_EQ(back, (Vector3{1, 2, 3}));
    EXPECT_EQ(Vector4::zero.normalized(), Vector4::zero);
    // The length is sqrt(4) = 2, so each component becomes 1 / 2.
    EXPECT_FLOAT_EQ((Vector4{1, 1, 1, 1}).normalized().x, 0.5f);
    EXPECT_EQ(Vector4::Dot({1, 2, 3, 4}, {1, 1, 1, 1}), 10.0f);
}

}  // namespace
}  // namespace engine
