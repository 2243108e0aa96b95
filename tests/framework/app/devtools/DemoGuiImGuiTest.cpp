#include "framework/app/devtools/DemoGuiImGui.h"

#include <gtest/gtest.h>
#include <imgui.h>

namespace {

// A headless ImGui context of 800 x 600 with its font atlas built; frames are begun and ended by the test.
class DemoGuiImGuiTest : public ::testing::Test {
protected:
    DemoGuiImGuiTest() {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = {800, 600};
        io.DeltaTime = 1.0f / 60.0f;
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    ~DemoGuiImGuiTest() override { ImGui::DestroyContext(context_); }

    // One frame with the mouse at (x, y), pressed or not; the option button's result.
    bool Frame(float x, float y, bool down) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = {x, y};
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        bool pressed = gui.Button({100, 100, 200, 50}, "Option");
        gui.Label({100, 200, 200, 50}, "count : 3");
        text = gui.TextField({100, 300, 200, 50}, "value");
        toggle = gui.Toggle({100, 400, 50, 50}, true);
        slider = gui.HorizontalSlider({100, 500, 300, 40}, 2.5f, 0, 10);
        gui.Finish();
        ImGui::EndFrame();
        return pressed;
    }

    ImGuiContext* context_;
    DemoGuiImGui gui;
    std::string text;
    bool toggle = false;
    float slider = 0;
};

TEST_F(DemoGuiImGuiTest, ControlsKeepTheirValuesAndAButtonReportsItsPress) {
    EXPECT_EQ(gui.ScreenSize(), (engine::Vector2{800, 600}));
    EXPECT_FALSE(Frame(0, 0, false));
    EXPECT_EQ(text, "value");
    EXPECT_TRUE(toggle);
    EXPECT_FLOAT_EQ(slider, 2.5f);
    EXPECT_FALSE(Frame(150, 120, false));  // hover
    EXPECT_FALSE(Frame(150, 120, true));   // down
    EXPECT_TRUE(Frame(150, 120, false));   // released over it: pressed
    EXPECT_FALSE(Frame(150, 120, false));
}

}  // namespace
