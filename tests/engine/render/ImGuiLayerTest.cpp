/*
 * Checks the life of the ImGui layer that the OpenGL renderer owns: a GUI frame is open between
 * engine frames, closes once when drawn, and is followed by a new one that receives the window's
 * events.
 */
#include "engine/render/ImGuiLayer.h"

#include "tests/engine/render/GlFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

namespace engine::testing {
namespace {

// The OpenGL renderer's ImGui layer in a hidden window (under Xvfb).
class ImGuiLayerTest : public GlFixture {};

TEST_F(ImGuiLayerTest, TheRendererKeepsAFrameOpenForTheGuiAndTheWindowsEventsReachIt) {
    ImGuiLayer* layer = ImGuiLayer::Current();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->FrameOpen()) << "open from the start, so the first GUI pass can draw";
    EXPECT_EQ(ImGui::GetIO().DisplaySize.x, float(kWidth));
    EXPECT_EQ(ImGui::GetIO().DisplaySize.y, float(kHeight));
    EXPECT_THROW(ImGuiLayer second(*window), Failure) << "one layer at a time";

    window->Attach(GetEngine());  // polls its events after the renderer's frame
    int endings = 0;
    Delegate<void()> count([&] { ++endings; });
    layer->FrameEnding.Add(count);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = SDL_GetWindowID(window->Handle());
    wheel.wheel.y = 1;
    // SDL returns 1 when the event was queued, 0 when a filter dropped it.
    ASSERT_EQ(SDL_PushEvent(&wheel), 1);
    StepFrames(1);
    EXPECT_EQ(endings, 1) << "the frame closed once, to be drawn";
    EXPECT_TRUE(layer->FrameOpen()) << "and the next one opened";
    EXPECT_EQ(ImGui::GetIO().MouseWheel, 1.0f) << "the wheel, polled after the frame opened, is in it";
    // The handler is removed while the layer still exists; the layer goes with the renderer, so
    // the pointer must not be used after the reset.
    layer->FrameEnding.Remove(count);

    renderer.reset();
    EXPECT_EQ(ImGuiLayer::Current(), nullptr);
}

}  // namespace
}  // namespace engine::testing
