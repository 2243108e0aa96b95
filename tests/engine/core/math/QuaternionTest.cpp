/*
 * Checks rotations: building them from an axis, Euler angles, a look direction or a pair of
 * vectors, then turning them back into angles, blending and composing them. The first tests fix
 * the turning direction and the Euler order, and later ones use Quaternion::Euler as the reference
 * for their expected results. Most comparisons look at where vectors end up, because a quaternion
 * and its negation are the same rotation. Degenerate input, such as a zero vector or a zero
 * quaternion, has a defined result in place of NaN.
 */
#include "engine/core/math/Quaternion.h"

#include "tests/engine/core/math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// A default quaternion has w = 1, so it leaves vectors as they are; four zeros would not be a
// rotation.
TEST(Quaternion, DefaultIsIdentity) {
    Quaternion q;
    EXPECT_EQ(q, Quaternion::identity);
    EXPECT_TRUE(Near(q * Vector3{1, 2, 3}, {1, 2, 3}));
}

TEST(Quaternion, AngleAxisTurnsClockwiseSeenFromTheAxisTip) {
    struct Case {
        float angle;
        Vector3 axis, point, expected;
    };
    // In the 120 degree case x goes to y, y to z and z to x. In the 45 degree case the height of 3
    // lies along the axis and stays, while the 2 along z splits into 2 * sin(45) = 1.41421 on x
    // and the same on z.
    const std::vector<Case> cases = {
        {90, Vector3::up, Vector3::forward, Vector3::right},
        {-90, Vector3::up, Vector3::forward, Vector3::left},
        {180, Vector3::up, Vector3::right, Vector3::left},
        {90, Vector3::right, Vector3::forward, Vector3::down},  // positive pitch looks down
        {90, Vector3::forward, Vector3::up, Vector3::left},
        {90, {0, 7, 0}, Vector3::forward, Vector3::right},  // the axis is normalised
        {120, {1, 1, 1}, Vector3::right, Vector3::up},      // a third of a turn cycles the axes
        {45, Vector3::up, {0, 3, 2}, {1.41421f, 3, 1.41421f}},
        {90, Vector3::zero, Vector3::forward, Vector3::forward},  // no axis: no turn
        {360, Vector3::up, Vector3::right, Vector3::right},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::AngleAxis(c.angle, c.axis) * c.point, c.expected))
            << fmt::format("{} degrees about {}", c.angle, c.axis);
    }
}

// The angles come as pitch (x), yaw (y) and roll (z), about fixed axes. For {90, 90, 0}, pitch
// first sends forward down and yaw leaves it there; with yaw first, forward would go to the right
// and pitch would leave it there.
TEST(Quaternion, EulerAppliesZThenXThenY) {
    struct Case {
        Vector3 euler, point, expected;
    };
    // Each case gives a different answer in any other order.
    const std::vector<Case> cases = {
        {{90, 90, 0}, Vector3::forward, Vector3::down},   // pitch down, then yaw keeps it down
        {{0, 90, 90}, Vector3::up, Vector3::forward},     // roll up to left, then yaw left to forward
        {{90, 0, 90}, Vector3::right, Vector3::forward},  // roll right to up, then pitch up to forward
        {{0, 90, 0}, Vector3::forward, Vector3::right},  {{-90, 0, 0}, Vector3::forward, Vector3::up},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.point, c.expected)) << fmt::format("euler {}", c.euler);
    }
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 euler;
        Vector3 expected;  // the canonical form eulerAngles gives
    };
    // The same rotation has many Euler triples, so the table fixes which one comes back. Pitch
    // stays within 90 degrees of level, given as 0 to 90 or 270 to 360, and every angle is
    // wrapped: -10 becomes 350 and 400 becomes 40.
    const std::vector<Case> cases = {
        {{10, 20, 30}, {10, 20, 30}},
        {{0, 0, 0}, {0, 0, 0}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{350, 45, 0}, {350, 45, 0}},
        {{0, 400, 0}, {0, 40, 0}},
        {{100, 0, 0}, {80, 180, 180}},  // pitch past vertical comes back as yaw and roll of half a turn
        {{89.9f, 10, 20}, {89.9f, 10, 20}},
        {{-89.9f, 10, 20}, {270.1f, 10, 20}},
        {{90, 30, 40}, {90, 350, 0}},   // gimbal lock: roll folded into yaw (30 - 40)
        {{-90, 30, 40}, {270, 70, 0}},  // and the other way up (30 + 40)
        {{0, 180, 0}, {0, 180, 0}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::Euler(c.euler);
        Vector3 angles = q.eulerAngles();
        // The range is half open: an angle that rounds up to a full turn must come back as 0, not
        // 360.
        for (float a : {angles.x, angles.y, angles.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        // Two separate checks: the angles must rebuild the rotation, and below they must also be
        // the expected triple. The first alone would accept any equivalent triple.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q)) << fmt::format("euler {} gave {}", c.euler, angles);
        // Compare angles as turns, so 359.99 and 0 agree.
        Vector3 diff{Mathf::DeltaAngle(angles.x, c.expected.x), Mathf::DeltaAngle(angles.y, c.expected.y),
                     Mathf::DeltaAngle(angles.z, c.expected.z)};
        // The tolerance is 0.05 degrees because near vertical pitch a tiny change in the rotation
        // makes a much larger change in yaw and roll.
        EXPECT_TRUE(Near(diff, Vector3::zero, 0.05f)) << fmt::format("euler {} gave {}", c.euler, angles);
    }
}

TEST(Quaternion, EulerAnglesStayAccurateNearThePoles) {
    // Near pitch +-90 an asin-based extraction loses about half its digits (errors near 1e-3); the rebuilt
    // rotation must stay within float noise across yaw and roll.
    for (float pitch : {0.0f, 45.0f, 89.0f, 89.9f, 89.99f, 89.999f, 90.0f, 90.01f, -89.99f, -90.0f, 269.99f}) {
        // Steps of 37.5 and 52.5 are exact in binary floating point, so the loop counters gather
        // no error. They also mix round and odd angles, giving ten yaws and seven rolls for each
        // pitch.
        for (float yaw = -180; yaw <= 180; yaw += 37.5f) {
            for (float roll = -180; roll <= 180; roll += 52.5f) {
                Quaternion q = Quaternion::Euler(pitch, yaw, roll);
                // Ten times stricter than the default tolerance. Only the rotations are compared,
                // since at the poles yaw and roll can trade against each other without changing
                // the result.
                EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q, 1e-5f))
                    << fmt::format("euler ({}, {}, {})", pitch, yaw, roll);
            }
        }
    }
}

TEST(Quaternion, LookRotationFacesForwardWithUpAbove) {
    const std::vector<Vector3> directions = {
        Vector3::forward, Vector3::back, Vector3::right, {1, 2, 3}, {0, -1, 0.01f}, {-5, 0.5f, -2},
    };
    // The directions are not unit length, except the axes, so the function has to normalise. {0,
    // -1, 0.01} is almost straight down, where the default up vector is nearly parallel to the
    // direction and gives little guidance.
    for (Vector3 dir : directions) {
        Quaternion q = Quaternion::LookRotation(dir);
        Vector3 up = q * Vector3::up;
        EXPECT_TRUE(Near(q * Vector3::forward, dir.normalized())) << fmt::format("{}", dir);
        EXPECT_NEAR(Vector3::Dot(up, dir.normalized()), 0.0f, 1e-5f);
        EXPECT_GT(up.y, 0.0f) << fmt::format("{}", dir);  // upright, never upside down
        // Up crossed with forward gives right in these axes. This pins the handedness: a mirrored
        // basis could pass the checks above and fail here.
        EXPECT_TRUE(Near(q * Vector3::right, Vector3::Cross(up, dir).normalized()));
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
    // The second argument says where up should point. Turning by -90 about forward takes up to the
    // right.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward, Vector3::right), Quaternion::Euler(0, 0, -90)));
}

TEST(Quaternion, LookRotationDegenerateInputs) {
    // With no direction to face there is nothing to build from, so the result is the identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero, Vector3::zero), Quaternion::identity);
    // Forward along up: still faces forward, whatever the roll.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up));
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::down) * Vector3::forward, Vector3::down));
    // A zero up vector leaves the roll open, but the direction must still be followed.
    EXPECT_TRUE(Near(Quaternion::LookRotation({0, 0, 3}, Vector3::zero) * Vector3::forward, Vector3::forward));
}

TEST(Quaternion, FromToRotationMapsOneOntoTheOther) {
    struct Case {
        Vector3 from, to;
    };
    // The last three pairs are opposite. Their cross product is zero and gives no axis, so a half
    // turn about some perpendicular axis has to be chosen. The test checks only where the vector
    // lands, not which axis was taken.
    const std::vector<Case> cases = {
        {Vector3::forward, Vector3::right}, {{1, 2, 3}, {-3, 0, 1}},         {Vector3::up, Vector3::up},
        {Vector3::up, Vector3::down},       {Vector3::right, Vector3::left}, {{1, 1, 0}, {-1, -1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::FromToRotation(c.from, c.to) * c.from.normalized(), c.to.normalized()))
            << fmt::format("{} to {}", c.from, c.to);
    }
    // A zero vector has no direction, so no turn can be worked out and the identity is returned.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);
}

TEST(Quaternion, SlerpEndpointsAndMidpoint) {
    Quaternion a = Quaternion::Euler(0, 0, 0);
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3), b));  // clamped
    // Twice the way from 0 to 90 degrees is 180; the clamped form above stops at b.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::Euler(0, 180, 0)));
    // The shorter way round, even when b is given as its negation.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
    Quaternion c = Quaternion::Euler(0, 300, 0);
    // 300 degrees is the same as -60, so half of the shorter way is -30. Blending the long way
    // would give 150.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, c, 0.5f), Quaternion::Euler(0, -30, 0)));
    // Nearly equal rotations: no division by a vanishing sine.
    Quaternion d = Quaternion::Euler(0, 0.001f, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, d, 0.5f), Quaternion::Euler(0, 0.0005f, 0)));
    // Only the midpoint is compared: by symmetry a linear blend reaches the same rotation there as
    // Slerp, while at other fractions the two drift apart.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheDelta) {
    Quaternion from = Quaternion::identity;
    Quaternion to = Quaternion::Euler(0, 90, 0);
    // The limit is in degrees: 30 of the 90 between the two gives a third of the way.
    Quaternion step = Quaternion::RotateTowards(from, to, 30);
    EXPECT_NEAR(Quaternion::Angle(from, step), 30.0f, 0.05f);
    EXPECT_TRUE(SameRotation(step, Quaternion::Euler(0, 30, 0)));
    // A limit larger than the angle left ends on the target and does not overshoot.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 500), to));
    // With both ends equal the angle between them is 0, so the share of the way to go cannot be
    // found by dividing by it.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(to, to, 5), to));
}

TEST(Quaternion, AngleInverseAndComposition) {
    Quaternion a = Quaternion::Euler(30, 40, 50);
    Quaternion b = Quaternion::Euler(-20, 100, 5);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 0.01f);
    // Angle measures the shorter way round, so 270 degrees of yaw counts as 90.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 270, 0)), 90.0f, 0.01f);
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(a) * a, Quaternion::identity));
    Vector3 p{1, -2, 3};
    // Same order as for matrices: the right factor applies first.
    EXPECT_TRUE(Near((a * b) * p, a * (b * p)));  // b acts first
    EXPECT_TRUE(Near(Quaternion::Inverse(a) * (a * p), p));
    // Four zeros have no length to divide by, so both the inverse and the normalised form fall
    // back to the identity.
    EXPECT_EQ(Quaternion::Inverse({0, 0, 0, 0}), Quaternion::identity);
    EXPECT_EQ((Quaternion{0, 0, 0, 0}).normalized(), Quaternion::identity);
    // Scaling all four components keeps the rotation they stand for; normalising must bring back
    // a.
    Quaternion scaled{a.x * 3, a.y * 3, a.z * 3, a.w * 3};
    EXPECT_TRUE(SameRotation(scaled.normalized(), a));
}

// Without a format spec, each component is printed with two decimals, in the order x, y, z, w.
TEST(Quaternion, Formats) { EXPECT_EQ(fmt::format("{}", Quaternion::identity), "(0.00, 0.00, 0.00, 1.00)"); }

}  // namespace
}  // namespace engine
