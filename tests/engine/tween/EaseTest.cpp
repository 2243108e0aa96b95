/*
 * Checks Eased, which turns a progress from 0 to 1 into an eased value. The first test walks all
 * members of Ease through reflection, so a new member is covered without a change here. The other
 * tests list their easings by hand and check values, overshoot and steady rise in between.
 */
#include "engine/tween/Ease.h"

#include "engine/reflect/Enum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::testing {
namespace {

TEST(EaseTest, EveryFunctionStartsAtZeroAndEndsAtOne) {
    for (const auto& member : EnumMembers<Ease>()) {
        SCOPED_TRACE(member.name);
        EXPECT_FLOAT_EQ(Eased(member.value, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Eased(member.value, 1.0f), 1.0f);
        // Outside 0..1 the progress is clamped, NaN counts as the start.
        EXPECT_FLOAT_EQ(Eased(member.value, -0.5f), 0.0f);
        EXPECT_FLOAT_EQ(Eased(member.value, 1.5f), 1.0f);
        // NaN compares false with every number, so a clamp made of plain comparisons could let it
        // through to the formula.
        EXPECT_FLOAT_EQ(Eased(member.value, std::nanf("")), 0.0f);
    }
}

TEST(EaseTest, KnownValuesInBetween) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The values follow from the usual formulas: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, InExpo
    // at 0.5 is 2^-5 = 0.03125, and InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(3.14159265f / 4.0f)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4.0f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, (1.0f - std::cos(3.14159265f / 4.0f)) / 2.0f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // the first hop touches the ground
        {Ease::InBounce, 1.0f - 1.0f / 2.75f, 0.0f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.ease) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Eased(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, BackAndElasticLeaveTheRangeOnTheirWay) {
    EXPECT_LT(Eased(Ease::InBack, 0.3f), 0.0f);   // pulls back first
    EXPECT_GT(Eased(Ease::OutBack, 0.7f), 1.0f);  // overshoots, then settles
    // With the line above, this keeps the overshoot at 0.7 above zero but within a tenth.
    EXPECT_NEAR(Eased(Ease::OutBack, 0.7f), 1.0f + 0.0f, 0.1f);
    EXPECT_GT(Eased(Ease::OutElastic, 0.1f), 1.0f);
    EXPECT_LT(Eased(Ease::InElastic, 0.9f), 0.0f);
}

TEST(EaseTest, TheInFormsRiseMonotonically) {
    for (Ease ease :
         {Ease::InSine, Ease::InQuad, Ease::InCubic, Ease::InExpo, Ease::InCirc, Ease::InOutSine, Ease::OutQuint}) {
        SCOPED_TRACE(EnumName(ease));
        float previous = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            float v = Eased(ease, float(i) / 100.0f);
            // Flat steps pass, but there is no tolerance: even a rounding error downwards fails.
            EXPECT_GE(v, previous);
            previous = v;
        }
    }
}

}  // namespace
}  // namespace engine::testing
