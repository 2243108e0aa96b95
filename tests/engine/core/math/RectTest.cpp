/*
 * Pins down the geometry rules of Rect, built as x, y, width, height: which edges count as inside,
 * how negative sizes behave, and which edges stay put when one is set.
 */
#include "engine/core/math/Rect.h"

#include "tests/engine/core/math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(Rect, ContainsIsHalfOpen) {
    Rect r{0, 0, 10, 5};
    struct Case {
        Vector2 point;
        bool inside;
    };
    const std::vector<Case> cases = {
        {{5, 2}, true},           {{0, 0}, true},   // minimum corner belongs to the rectangle
        {{10, 2}, false},         {{5, 5}, false},  // maximum edges do not
        {{9.999f, 4.999f}, true}, {{-0.001f, 2}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << fmt::format("{}", c.point);
}

TEST(Rect, NegativeSizeNeedsAllowInverse) {
    Rect flipped{10, 5, -10, -5};  // the same area as (0, 0, 10, 5)
    EXPECT_FALSE(flipped.Contains({5, 2}));
    EXPECT_TRUE(flipped.Contains({5, 2}, true));
    EXPECT_FALSE(flipped.Overlaps({2, 2, 1, 1}));
    EXPECT_TRUE(flipped.Overlaps({2, 2, 1, 1}, true));
}

TEST(Rect, OverlapsNeedsSharedInterior) {
    Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.Overlaps({5, 5, 10, 10}));
    EXPECT_TRUE(r.Overlaps({2, 2, 1, 1}));    // inside
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));  // touching along an edge
    // The x spans overlap, but y 20 to 25 lies past 0 to 10; sharing one axis is not enough.
    EXPECT_FALSE(r.Overlaps({-5, 20, 30, 5}));
}

TEST(Rect, EdgeSettersKeepTheOppositeEdge) {
    Rect r{0, 0, 10, 10};
    // The right edge stays at 10, so the width shrinks to 10 - 4 = 6.
    r.xMin(4);
    EXPECT_EQ(r, (Rect{4, 0, 6, 10}));
    r.yMax(3);
    EXPECT_EQ(r, (Rect{4, 0, 6, 3}));
    // Moves without resizing: x = 0 - 6 / 2 = -3 and y = 0 - 3 / 2 = -1.5.
    r.center({0, 0});
    EXPECT_EQ(r, (Rect{-3, -1.5f, 6, 3}));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8), (Rect{1, 2, 3, 6}));
    EXPECT_EQ(r.size(), (Vector2{6, 3}));
}

}  // namespace
}  // namespace engine
