/*
 * Checks the scalar helpers: clamping, interpolation, wrapping, angle differences, approximate
 * equality and damped motion. Most cases sit on an edge, such as an empty or inverted range, a
 * negative input or a step larger than the distance left. Exact comparison is used where the
 * expected float is reached without rounding, and a tolerance elsewhere.
 */
#include "engine/core/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

TEST(Mathf, ClampAndLerpFamilies) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp(2.0f, 5.0f, 1.0f), 5.0f);  // inverted range: min wins, no undefined behaviour
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(10, 20, 1.5f), 20.0f);
    // 10 + 1.5 * (20 - 10) = 25, where the clamped form above stops at 20.
    EXPECT_EQ(Mathf::LerpUnclamped(10, 20, 1.5f), 25.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 7), 0.0f);  // empty range: no division by zero
}

TEST(Mathf, SignCountsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
}

TEST(Mathf, MoveTowardsStopsAtTheTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 2, 3), 2.0f);
    // The step is given as a positive size; its direction comes from the target.
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
}

TEST(Mathf, RepeatPingPongAndDeltaAngle) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat wraps negative input upwards, so -0.5 with length 2 gives 1.5, where std::fmod would
    // give -0.5. PingPong runs up and back over twice the length: 2.5 is 0.5 past the turn and
    // gives 2 - 0.5 = 1.5.
    const std::vector<Case> cases = {
        {0.5f, 2, 0.5f, 0.5f}, {2.5f, 2, 0.5f, 1.5f}, {-0.5f, 2, 1.5f, 0.5f}, {4, 2, 0, 0}, {3, 2, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-6f) << c.t;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-6f) << c.t;
    }
    // The plain difference is -340; adding a full turn gives the shorter way, 20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
    // Half a turn is equally long both ways, and the positive sign is the one expected.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 720 + 90), 90.0f);
}

TEST(Mathf, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    // A gap of 0.5 is accepted at a million, though 0.0001 is refused at 1: the tolerance follows
    // the size of the values. Around zero it shrinks so far that even 1e-30 counts as different.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    float value = 0, velocity = 0;
    float previous = value;
    for (int frame = 0; frame < 300; ++frame) {
        // The velocity is passed by reference and carries the motion from one frame to the next,
        // so each moving value needs a variable of its own. 300 frames make 5 seconds, many times
        // the smoothing time of 0.3.
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
        EXPECT_LE(value, 10.0f);
        EXPECT_GE(value, previous);  // monotone approach
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    // A speed cap bounds each step.
    float capped = 0, cappedVelocity = 0;
    // At a top speed of 5 and a step of 0.1 seconds, the value may move at most 0.5, however far
    // the target is.
    capped = Mathf::SmoothDamp(capped, 100, cappedVelocity, 0.1f, 5, 0.1f);
    EXPECT_LE(capped, 0.5f + 1e-4f);
    // A zero time step changes nothing and divides by nothing.
    float still = 3, stillVelocity = 2;
    EXPECT_EQ(Mathf::SmoothDamp(still, 3, stillVelocity, 0.3f, Mathf::Infinity, 0), 3.0f);
    EXPECT_FALSE(std::isnan(stillVelocity));
}

}  // namespace
}  // namespace engine
