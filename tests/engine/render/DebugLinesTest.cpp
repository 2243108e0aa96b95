/*
 * Checks that a frame empties the shared line list, even under a renderer that draws no lines, and
 * that the list stops growing at kMaxLines.
 */
#include "engine/render/DebugLines.h"

#include "tests/support/EngineFixture.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class DebugLinesTest : public EngineFixture {
protected:
    // The list is global, so lines left by one test would show up in the next.
    ~DebugLinesTest() override { DebugLines::Global().Clear(); }
};

TEST_F(DebugLinesTest, AFrameEmptiesTheListAndARunawayFrameIsCappedWithOneWarning) {
    NullRenderer renderer;
    renderer.Attach(GetEngine());
    EXPECT_FALSE(DebugLines::Drawn()) << "the null renderer draws no lines";
    DebugLines& lines = DebugLines::Global();
    lines.Add({0, 0, 0}, {1, 0, 0}, Color::red);
    ASSERT_EQ(lines.Lines().size(), 1u);
    EXPECT_EQ(lines.Lines()[0].color, Color::red);
    StepFrames(1);
    EXPECT_TRUE(lines.Lines().empty());

    for (std::size_t i = 0; i < DebugLines::kMaxLines + 10; ++i) lines.Add({}, {0, 1, 0}, Color::white);
    EXPECT_EQ(lines.Lines().size(), DebugLines::kMaxLines);
    // Ten lines were dropped past the cap, but they share one warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    StepFrames(1);
    lines.Add({}, {0, 1, 0}, Color::white);
    EXPECT_EQ(lines.Lines().size(), 1u);
}

}  // namespace
}  // namespace engine::testing
