/*
 * Checks an axis-aligned box that is built from a centre and a full size but stores half sizes as
 * its extents. The query tests use a box from -1 to 1 on each axis and treat its faces as part of
 * it; the last test grows a box step by step, so each expectation there depends on the calls
 * before it.
 */
#include "engine/core/math/Bounds.h"

#include "tests/engine/core/math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(Bounds, ConstructedFromCentreAndFullSize) {
    Bounds b{{1, 2, 3}, {4, 6, 8}};
    EXPECT_EQ(b.extents, (Vector3{2, 3, 4}));
    EXPECT_EQ(b.min(), (Vector3{-1, -1, -1}));
    EXPECT_EQ(b.max(), (Vector3{3, 5, 7}));
    EXPECT_EQ(b.size(), (Vector3{4, 6, 8}));
}

TEST(Bounds, ContainsIncludesTheFaces) {
    Bounds b{Vector3::zero, {2, 2, 2}};
    struct Case {
        Vector3 point;
        bool inside;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, true},       {{1, 1, 1}, true},        {{-1, 0, 0}, true},  // corner and face
        {{1.001f, 0, 0}, false}, {{0, 0, -1.001f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(b.Contains(c.point), c.inside) << fmt::format("{}", c.point);
}

TEST(Bounds, ClosestPointAndSqrDistance) {
    Bounds b{Vector3::zero, {2, 2, 2}};
    EXPECT_EQ(b.ClosestPoint({0.5f, 0, 0}), (Vector3{0.5f, 0, 0}));
    EXPECT_EQ(b.ClosestPoint({5, 0.5f, -5}), (Vector3{1, 0.5f, -1}));
    EXPECT_EQ(b.SqrDistance({0.5f, 0, 0}), 0.0f);
    // The point lies 2 beyond the face on x, within the box on y and 3 beyond on z, so the sum is
    // 2 * 2 + 3 * 3.
    EXPECT_FLOAT_EQ(b.SqrDistance({3, 1, 4}), 4.0f + 9.0f);
}

TEST(Bounds, IntersectsCountsTouching) {
    Bounds b{Vector3::zero, {2, 2, 2}};
    EXPECT_TRUE(b.Intersects({{1.5f, 0, 0}, {1, 1, 1}}));
    EXPECT_TRUE(b.Intersects({{2, 0, 0}, {2, 2, 2}}));  // faces touch
    EXPECT_FALSE(b.Intersects({{2.01f, 0, 0}, {2, 2, 2}}));
    EXPECT_FALSE(b.Intersects({{0, 5, 0}, {1, 1, 1}}));  // apart on one axis is enough
}

TEST(Bounds, EncapsulateAndExpandGrow) {
    // A box of zero size still counts as the point at its centre, so the origin stays inside after
    // growing.
    Bounds b{Vector3::zero, Vector3::zero};
    b.Encapsulate({2, -1, 0});
    EXPECT_EQ(b.min(), (Vector3{0, -1, 0}));
    EXPECT_EQ(b.max(), (Vector3{2, 0, 0}));
    // The added box spans -1 to 1 on x and y and 4 to 6 on z; the result takes the lower minimum
    // and the higher maximum on each axis.
    b.Encapsulate(Bounds{{0, 0, 5}, {2, 2, 2}});
    EXPECT_EQ(b.min(), (Vector3{-1, -1, 0}));
    EXPECT_EQ(b.max(), (Vector3{2, 1, 6}));
    b.Encapsulate({0.5f, 0, 1});  // inside: no change
    EXPECT_EQ(b.max(), (Vector3{2, 1, 6}));
    // The amount is added to the full size, so each face moves out by half of it, here 1.
    b.Expand(2);
    EXPECT_EQ(b.min(), (Vector3{-2, -2, -1}));
    EXPECT_EQ(b.max(), (Vector3{3, 2, 7}));
}

}  // namespace
}  // namespace engine
