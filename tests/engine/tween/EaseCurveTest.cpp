#include "engine/tween/EaseCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::testing {
namespace {

constexpr float kThird = 1.0f / 3.0f;

// The breathing pulse the framework builds: down to -0.5 at a quarter, up to 0.5 at three quarters, back to 0.
EaseCurve Breath() {
    return EaseCurve({
        {0.0f, 0.0f, -2.0f, -2.0f, kThird, kThird},
        {0.25f, -0.5f, 0.0f, 0.0f, kThird, kThird},
        {0.75f, 0.5f, 0.0f, 0.0f, kThird, kThird},
        {1.0f, 0.0f, -2.0f, -2.0f, kThird, 0.0f},
    });
}

// The cubic Hermite value between (0, p0) and (1, p1) with slopes m0, m1.
float Hermite(float p0, float m0, float p1, float m1, float s) {
    float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * p1 + (s3 - s2) * m1;
}

TEST(EaseCurveTest, PassesThroughItsKeysAndHoldsItsEnds) {
    EaseCurve curve = Breath();
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), -0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-3.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(7.0f), 0.0f);
    // Symmetric keys: the middle of the rise is at zero.
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.0f, 1e-6f);
}

TEST(EaseCurveTest, NeutralWeightsGiveTheHermiteCurve) {
    EaseCurve curve = Breath();
    for (float s : {0.1f, 0.3f, 0.5f, 0.9f}) {
        // The middle segment, from 0.25 to 0.75: slopes are per unit of time, so scale them by its length.
        float t = 0.25f + 0.5f * s;
        EXPECT_NEAR(curve.Evaluate(t), Hermite(-0.5f, 0.0f, 0.5f, 0.0f, s), 1e-5f) << t;
        // The first segment, 0 to 0.25, leaves 0 with slope -2.
        float u = 0.25f * s;
        EXPECT_NEAR(curve.Evaluate(u), Hermite(0.0f, -2.0f * 0.25f, -0.5f, 0.0f, s), 1e-5f) << u;
    }
}

TEST(EaseCurveTest, WeightsChangeTheShapeOnlyWhenTheKeyIsWeighted) {
    CurveKey a{.time = 0, .value = 0, .outTangent = 0, .outWeight = 0.9f};
    CurveKey b{.time = 1, .value = 1, .inTangent = 0, .inWeight = 0.1f};
    EaseCurve unweighted({a, b});
    a.weightedMode = WeightedMode::Out;
    b.weightedMode = WeightedMode::In;
    EaseCurve weighted({a, b});
    // Unweighted: the smooth step 3s^2 - 2s^3.
    EXPECT_NEAR(unweighted.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(unweighted.Evaluate(0.25f), Hermite(0, 0, 1, 0, 0.25f), 1e-5f);
    // A long flat start and a short flat end: the curve stays low for longer.
    EXPECT_LT(weighted.Evaluate(0.5f), 0.4f);
    EXPECT_FLOAT_EQ(weighted.Evaluate(1.0f), 1.0f);
    // Still rising everywhere.
    float previous = 0;
    for (int i = 1; i <= 50; ++i) {
        float v = weighted.Evaluate(float(i) / 50.0f);
        EXPECT_GE(v, previous - 1e-6f);
        previous = v;
    }
}

TEST(EaseCurveTest, KeysAreKeptInTimeOrder) {
    EaseCurve curve({CurveKey{1.0f, 10.0f}, CurveKey{0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(curve.Keys().front().time, 0.0f);
    EXPECT_EQ(curve.AddKey(CurveKey{0.5f, 3.0f}), 1u);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 3.0f);
    EXPECT_FLOAT_EQ(EaseCurve().Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(EaseCurve({CurveKey{0.2f, 4.0f}}).Evaluate(0.9f), 4.0f);
    // An infinite tangent is a step.
    EaseCurve step({CurveKey{.time = 0, .value = 0, .outTangent = std::numeric_limits<float>::infinity()},
                    CurveKey{.time = 1, .value = 1}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 0.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 1.0f);
}

}  // namespace
}  // namespace engine::testing
