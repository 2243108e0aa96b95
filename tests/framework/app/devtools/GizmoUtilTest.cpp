/*
 * Checks the line helpers of GizmoUtil by what they send to a GizmoRecorder, not by pixels. The
 * fixture puts the recorder in force through a Gizmos::Scope, so the static calls, which are given
 * no target, end up in recorder.lines with their ends and colour. The fixture also sets an odd
 * colour, which the helpers must either draw with or put back.
 */
#include "framework/app/devtools/GizmoUtil.h"

#include "framework/app/devtools/Gizmos.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Color;
using engine::Vector3;

MATCHER_P(Near, expected, "") { return (arg - expected).magnitude() < 1e-4f; }

class GizmoUtilTest : public ::testing::Test {
protected:
    GizmoUtilTest() { recorder.color({0.1f, 0.2f, 0.3f, 0.4f}); }
    GizmoRecorder recorder;
    // Declared after recorder because members are built in order and destroyed in reverse, so the
    // recorder is there before the scope and outlives it.
    Gizmos::Scope scope{recorder};
};

TEST_F(GizmoUtilTest, ColorLineDrawsNinePartsThenAnEmptyOneAndPutsTheColourBack) {
    Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    GizmoUtil::DrawColorLine({0, 0, 0}, {9, 0, 0}, red, blue);
    ASSERT_EQ(recorder.lines.size(), 10u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_THAT(recorder.lines[i].from, Near(Vector3{float(i), 0, 0}));
        EXPECT_THAT(recorder.lines[i].to, Near(Vector3{float(i + 1), 0, 0}));
    }
    EXPECT_EQ(recorder.lines[0].color, red);
    // The colour moves on by 1/9 a part: part 0 is pure red, part 8 has b = 8/9 and still falls
    // short of blue.
    EXPECT_NEAR(recorder.lines[8].color.b, 8.0f / 9.0f, 1e-5f);
    EXPECT_THAT(recorder.lines[9].from, Near(Vector3{9, 0, 0}));
    EXPECT_THAT(recorder.lines[9].to, Near(Vector3{9, 0, 0}));
    EXPECT_EQ(recorder.color(), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST_F(GizmoUtilTest, DashLinesDrawTheEvenParts) {
    struct Case {
        float length;
        std::vector<std::pair<float, float>> dashes;
    };
    // Dashes and gaps are 5 long: 4.9 holds no whole part, 10 holds two and draws the first, 15
    // holds three and draws the first and third.
    for (const Case& c : {Case{4.9f, {}}, Case{10, {{0, 5}}}, Case{15, {{0, 5}, {10, 15}}}}) {
        recorder.lines.clear();
        GizmoUtil::DrawDashLine({0, 0, 0}, {c.length, 0, 0});
        ASSERT_EQ(recorder.lines.size(), c.dashes.size()) << c.length;
        for (std::size_t i = 0; i < c.dashes.size(); ++i) {
            EXPECT_THAT(recorder.lines[i].from, Near(Vector3{c.dashes[i].first, 0, 0}));
            EXPECT_THAT(recorder.lines[i].to, Near(Vector3{c.dashes[i].second, 0, 0}));
            EXPECT_EQ(recorder.lines[i].color, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
        }
    }
    recorder.lines.clear();
    GizmoUtil::DrawDashLine({0, 0, 0}, {1e30f, 0, 0});  // too long to count: nothing, and no overflow
    EXPECT_TRUE(recorder.lines.empty());
}

TEST_F(GizmoUtilTest, QLineRisesRunsLevelAndComesDown) {
    Color a{0, 0, 0, 1}, b{1, 1, 1, 1};
    GizmoUtil::DrawQLine({0, 0, 0}, {6, 0, 0}, a, b);
    ASSERT_EQ(recorder.lines.size(), 6u);
    EXPECT_THAT(recorder.lines[0].from, Near(Vector3{0, 0, 0}));
    // The path climbs from (0,0) to (1,1), stays at y = 1 up to x = 5 and drops to (6,0).
    for (int k = 1; k <= 5; ++k) EXPECT_THAT(recorder.lines[k].from, Near(Vector3{float(k), 1, 0}));
    EXPECT_THAT(recorder.lines[5].to, Near(Vector3{6, 0, 0}));
    EXPECT_EQ(recorder.lines[0].color, a);
    EXPECT_NEAR(recorder.lines[2].color.r, 0.4f, 1e-5f);
    EXPECT_EQ(recorder.lines[5].color, b);
    EXPECT_EQ(recorder.color(), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
}

}  // namespace
