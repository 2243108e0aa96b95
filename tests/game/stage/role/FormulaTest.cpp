/*
 * Pins down the arithmetic of the float and integer formulas and when they notify. The result is
 * (base + addN) * mul + addF; the setters add to their term and don't replace it, and the unsigned
 * kinds hold a negative result at 0. Two table-driven suites run each row through the common
 * Formula interface, while two plain tests cover the rounding left in a multiplier and the
 * observable.
 */
#include "game/stage/role/Formula.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Orvane::PlayStage {
namespace {

// One case: a formula of a kind made with (base, addN, addF, mul), then terms applied in order, and the result.
struct FloatCase {
    std::string name;
    bool unsign;
    float base, addN, addF, mul;
    std::vector<std::function<void(Formula<float>&)>> steps;
    float expected;
};

class FloatFormulaTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatFormulaTest, GivesTheResultOfItsKind) {
    const FloatCase& c = GetParam();
    std::unique_ptr<Formula<float>> f;
    if (c.unsign)
        f = std::make_unique<FormulaFloatUnsign>(c.base, c.addN, c.addF, c.mul);
    else
        f = std::make_unique<FormulaFloat>(c.base, c.addN, c.addF, c.mul);
    for (const auto& step : c.steps) step(*f);
    EXPECT_EQ(f->Value(), c.expected);  // exact: single precision is part of the result
}

// The step adds n to the multiplier: after Mul(0.3f) a multiplier of 1 is 1.3, so a base of 4
// gives 5.2.
auto Mul(float n) {
    return [n](Formula<float>& f) { f.SetMultiple(n); };
}
// Near terms join the base before the multiplication, far terms are added after it.
auto Near(float n) {
    return [n](Formula<float>& f) { f.SetAddNear(n); };
}
auto Far(float n) {
    return [n](Formula<float>& f) { f.SetAddFar(n); };
}

// The float residue of the multiplier, computed as the single-precision steps do.
float Residue() {
    float mul = 1;
    // The order must match the takenBack row. Near -98.7 floats lie further apart than near 1.3,
    // so part of the 0.3 is rounded away and adding 100 back can't restore it.
    for (float n : {0.3f, -100.0f, 100.0f, -0.3f}) mul += n;
    return 4 * mul;
}

// The heldDown rows share one sum, 4 * (1 + 0.3 - 100) = -394.8: the unsigned kind gives 0 and the
// signed kind keeps it. In the terms row the near sum is 2 + 1 + 1 = 4, doubled to 8, and the far
// terms 0.5 and -1 bring it to 7.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatFormulaTest,
    ::testing::Values(FloatCase{"made", true, 4, 0, 0, 1, {}, 4},
                      FloatCase{"dash", true, 4, 0, 0, 1, {Mul(0.3f)}, 5.2f},
                      FloatCase{"heldDown", true, 4, 0, 0, 1, {Mul(0.3f), Mul(-100)}, 0},
                      FloatCase{"heldDownSigned", false, 4, 0, 0, 1, {Mul(0.3f), Mul(-100)}, (4.0f * (1 + 0.3f - 100))},
                      FloatCase{"takenBack", true, 4, 0, 0, 1, {Mul(0.3f), Mul(-100), Mul(100), Mul(-0.3f)}, Residue()},
                      FloatCase{"terms", false, 2, 1, 0.5f, 2, {Near(1), Far(-1)}, (2 + 1 + 1) * 2.0f + 0.5f - 1},
                      FloatCase{"atZero", true, 4, -4, 0, 1, {}, 0},
                      FloatCase{"addUp", true, 4, 0, 0, 1, {Mul(0.3f), Mul(-0.5f)}, 4 * (1 + 0.3f - 0.5f)}),
    [](const auto& info) { return info.param.name; });

TEST(FormulaTest, TheTakenBackMultiplierKeepsItsSinglePrecisionResidue) {
    FormulaFloatUnsign f(4, 0, 0, 1);
    for (float n : {0.3f, -100.0f, 100.0f, -0.3f}) f.SetMultiple(n);
    EXPECT_FLOAT_EQ(f.mul, 1.0000031f);
    EXPECT_NE(f.mul, 1.0f);
    // The residue of about 0.0000031 is multiplied by the base 4, so the value is off by some
    // 0.0000125: well inside the tolerance, but not equal to 4.
    EXPECT_NEAR(f.Value(), 4, 1e-4);
    EXPECT_NE(f.Value(), 4.0f);
}

struct IntCase {
    std::string name;
    bool unsign;
    std::int32_t base, addN, addF;
    float mul;
    float laterMul;  // added with SetMultiple; 0 for none
    std::int32_t expected;
};

class IntFormulaTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntFormulaTest, TruncatesTheProductTowardZero) {
    const IntCase& c = GetParam();
    std::unique_ptr<Formula<std::int32_t>> f;
    if (c.unsign)
        f = std::make_unique<FormulaIntUnsign>(c.base, c.addN, c.addF, c.mul);
    else
        f = std::make_unique<FormulaInt>(c.base, c.addN, c.addF, c.mul);
    if (c.laterMul != 0) f->SetMultiple(c.laterMul);
    EXPECT_EQ(f->Value(), c.expected);
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// In halfDown 3 * 1.5 = 4.5 is cut to 4 and the far 1 makes 5, where rounding up would give 6. The
// negative row cuts -4.5 to -4, where rounding down would give -5. The setMultiple row has 10 *
// 1.25 = 12.5, cut to 12, and a sum beyond the integer range stops at kMax.
INSTANTIATE_TEST_SUITE_P(Cases, IntFormulaTest,
                         ::testing::Values(IntCase{"halfDown", false, 3, 0, 1, 1.5f, 0, 5},
                                           IntCase{"negativeTowardZero", false, 3, 0, 0, -1.5f, 0, -4},
                                           IntCase{"unsignNegative", true, 3, 0, 0, -1, 0, 0},
                                           IntCase{"unsignZero", true, 3, -3, 0, 1, 0, 0},
                                           IntCase{"unsignPositive", true, 3, 0, 0, 1, 0, 3},
                                           IntCase{"setMultiple", false, 10, 0, 0, 1, 0.25f, 12},
                                           IntCase{"saturates", false, kMax, kMax, kMax, 2, 0, kMax}),
                         [](const auto& info) { return info.param.name; });

TEST(FormulaTest, AnUnchangedResultNotifiesNobodyAndAChangeOnce) {
    FormulaFloatUnsign f(4, 0, 0, 1);
    std::vector<float> heard;
    auto handler = IObservable<float>::Handler([&](float nv, float) { heard.push_back(nv); });
    f.observable.On(handler);
    // The multiplier itself isn't clamped: it goes from 1 to -1 and -2 while the value stays at 0,
    // so it takes the full 3 to bring it back to 1 and the value to 4.
    f.SetMultiple(-2);  // 4 * -1: held at 0
    f.SetMultiple(-1);  // still 0
    f.SetAddFar(0);
    f.SetMultiple(3);  // 4 * 1
    EXPECT_EQ(heard, (std::vector<float>{0, 4}));
}

}  // namespace
}  // namespace Orvane::PlayStage
