/*
 * Checks wrap-around, angle conversion and circle placement in Util::Math, and rotation about a
 * point in Util::V3. Points from trigonometry are compared within a tolerance, while integer
 * results must match exactly. Expected positions are simple ones on or near the axes, or are
 * checked by their distance from a centre, which a rotation must keep.
 */
#include "framework/core/util/UtilMath.h"

#include "framework/core/util/UtilV3.h"
#include "engine/base/Failure.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

using engine::Vector3;

// The tolerance is absolute because sine and cosine leave tiny residues where the exact answer is
// 0, and a relative comparison would reject those.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

TEST(UtilMath, IntegerLoopOverATable) {
    struct Case {
        int num, circle, expected;
    };
    // The remainder takes num's sign, and a negative one is moved up by circle: -5 % 3 = -2, then
    // -2 + 3 = 1.
    const Case cases[] = {
        {-1, 4, 3},      {9, 4, 1},        {-5, 3, 1},       {6, 3, 0}, {0, 7, 0},
        {INT_MIN, 3, 1}, {INT_MAX, 10, 7}, {INT_MIN, -1, 0},  // no overflow trap for the one quotient that does not fit
        {5, -3, 2},    // a negative circle: the remainder keeps num's sign and is not moved
        {-5, -3, -5},  // -2 moved by -3
    };
    for (const Case& c : cases) EXPECT_EQ(Util::Math::Loop(c.num, c.circle), c.expected) << c.num << " % " << c.circle;
    EXPECT_THROW(Util::Math::Loop(5, 0), engine::InvalidArgument);
}

TEST(UtilMath, FloatLoop) {
    EXPECT_FLOAT_EQ(Util::Math::Loop(-0.25f, 1.0f), 0.75f);
    EXPECT_FLOAT_EQ(Util::Math::Loop(-0.5f, 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(Util::Math::Loop(5.5f, 2.0f), 1.5f);
    // A zero circle throws for integers but gives NaN for floats.
    EXPECT_TRUE(std::isnan(Util::Math::Loop(1.0f, 0.0f)));
}

TEST(UtilMath, AngleConversions) {
    EXPECT_FLOAT_EQ(Util::Math::AngleToArc(180.0f), 3.1415926f);
    EXPECT_FLOAT_EQ(Util::Math::ArcToAngle(3.1415926f), 180.0f);
}

TEST(UtilMath, CircleXZPlacesPointsInOrder) {
    std::vector<Vector3> points;
    std::vector<int> indexes;
    Util::Math::CircleXZ(4, 2.0f, [&](int i, Vector3 p) {
        indexes.push_back(i);
        points.push_back(p);
    });
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3}));
    // Four points are 90 degrees apart, running from +x toward +z at radius 2.
    ExpectNear(points[0], {2, 0, 0}, "0");
    ExpectNear(points[1], {0, 0, 2}, "1");
    ExpectNear(points[2], {-2, 0, 0}, "2");
    ExpectNear(points[3], {0, 0, -2}, "3");

    std::vector<Vector3> rotations;
    Util::Math::CircleXZ(4, 2.0f, 90.0f, [&](int, Vector3 p, Vector3 euler) {
        points.push_back(p);
        rotations.push_back(euler);
    });
    // The list already holds four points, so index 4 is the first one of this call. An offset of
    // 90 degrees puts it where point 1 was before.
    ExpectNear(points[4], {0, 0, 2}, "offset 90");
    // The turn about y is the negated angle of the point, offset included: -(90 + 0), then -(90 +
    // 90).
    ExpectNear(rotations[0], {0, -90, 0}, "turn of the first point");
    ExpectNear(rotations[1], {0, -180, 0}, "turn of the second point");

    int calls = 0;
    Util::Math::CircleXZ(0, 1.0f, [&](int, Vector3) { ++calls; });
    // A count of zero or below places nothing, so the callback never runs.
    Util::Math::CircleXZ(-3, 1.0f, [&](int, Vector3) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(UtilMath, FigureOfEightPassesTheOriginTwice) {
    // Eight points lie on each of two circles of radius 2 that touch at the origin, 45 degrees
    // apart. Each circle's last point, index 7 or 15, is the origin, and the far end lies four
    // steps earlier, at 3 or 11.
    const auto points = Util::Math::GetLimitSignPoss(2.0f);
    ASSERT_EQ(points.size(), 16u);
    ExpectNear(points[3], {4, 0, 0}, "right end");
    ExpectNear(points[11], {-4, 0, 0}, "left end");
    ExpectNear(points[7], {0, 0, 0}, "first crossing");
    ExpectNear(points[15], {0, 0, 0}, "second crossing");
    for (int i = 0; i < 16; ++i) {
        const Vector3 centre = i < 8 ? Vector3(2, 0, 0) : Vector3(-2, 0, 0);
        EXPECT_NEAR(Vector3::Distance(points[static_cast<std::size_t>(i)], centre), 2.0f, 1e-5f) << i;
    }
}

TEST(UtilV3, RotateRound) {
    // Fixes the direction of rotation: a positive angle about +y takes +x to -z.
    ExpectNear(Util::V3::RotateRound({1, 0, 0}, {0, 0, 0}, {0, 1, 0}, 90.0f), {0, 0, -1}, "about the origin");
    const Vector3 centre(3, 1, -2);
    const Vector3 point(5, 4, 0);
    for (float angle : {15.0f, 90.0f, 200.0f, -45.0f}) {
        const Vector3 turned = Util::V3::RotateRound(point, centre, {1, 2, 0.5f}, angle);
        EXPECT_NEAR(Vector3::Distance(turned, centre), Vector3::Distance(point, centre), 1e-4f) << angle;
    }
    // The offset from the centre is (2, 3, 2). Half a turn about y makes it (-2, 3, -2), and
    // adding (3, 1, -2) gives (1, 4, -4).
    ExpectNear(Util::V3::RotateRound(point, centre, {0, 5, 0}, 180.0f), {1, 4, -4}, "axis is normalised");
}

}  // namespace
