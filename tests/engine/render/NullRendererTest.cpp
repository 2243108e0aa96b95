/*
 * Checks the renderer used without a display: it sets the screen size, counts a draw for each
 * frame while attached, and refuses to hand out pixels.
 */
#include "tests/support/EngineFixture.h"
#include "engine/base/Failure.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiScreen.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class NullRendererTest : public EngineFixture {
protected:
    UiScreen::Scope screen{UiScreen::Width(), UiScreen::Height()};  // put back after the renderer's size
};

TEST_F(NullRendererTest, DrawsOnceAFrameWhileAttachedAndKeepsNoPixels) {
    NullRenderer renderer(640, 360);
    // The size applies from construction, before the renderer is attached.
    EXPECT_EQ(UiScreen::Width(), 640);
    EXPECT_EQ(UiScreen::Height(), 360);
    renderer.Attach(GetEngine());
    EXPECT_EQ(Renderer::Current(), &renderer);
    EXPECT_THROW(renderer.Attach(GetEngine()), Usage);
    StepFrames(3);
    // The refused second Attach added no second hook, or three frames would have counted more than
    // 3 draws.
    EXPECT_EQ(renderer.FramesDrawn(), 3u);
    PixelBuffer pixels;
    EXPECT_FALSE(renderer.ReadScreen(pixels));
    EXPECT_FALSE(renderer.SaveScreenshot("/nonexistent/shot.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "headless"));
    renderer.Detach();
    EXPECT_EQ(Renderer::Current(), nullptr);
    StepFrames(2);
    EXPECT_EQ(renderer.FramesDrawn(), 3u);
}

TEST_F(NullRendererTest, DestroyedWhileAttachedTakesItsHookAlong) {
    auto renderer = std::make_unique<NullRenderer>();
    renderer->Attach(GetEngine());
    StepFrames(1);
    EXPECT_THROW(NullRenderer(0, 10), InvalidArgument);
    renderer.reset();  // detaches from the live engine
    // A hook left behind would call into the destroyed renderer during this frame.
    StepFrames(1);
}

}  // namespace
}  // namespace engine::testing
