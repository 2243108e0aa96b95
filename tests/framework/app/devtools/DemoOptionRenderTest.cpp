#include "tests/engine/render/GlFixture.h"
#include "framework/app/devtools/DemoGuiImGui.h"
#include "framework/app/devtools/DemoOption.h"
#include "engine/core/SceneObject.h"

#include <boost/describe/class.hpp>
#include <gtest/gtest.h>
#include <imgui.h>

namespace {

using engine::Color32;
using engine::PixelBuffer;

struct Knobs {
    bool fast = false;
};
BOOST_DESCRIBE_STRUCT(Knobs, (), (fast))

// The option panel drawn with Dear ImGui in a hidden window (under Xvfb) over a black background.
class DemoOptionRenderTest : public engine::testing::GlFixture {
protected:
    void TearDown() override {
        DemoOption<Knobs>::gConfig.reset();
        GlFixture::TearDown();
    }
    // Brightest channel of the pixel at (x, y) in GUI coordinates (y down from the top).
    static int Level(const PixelBuffer& p, int x, int y) {
        Color32 c = p.At(x, kHeight - 1 - y);
        return std::max({int(c.r), int(c.g), int(c.b)});
    }
};

TEST_F(DemoOptionRenderTest, ThePanelsOptionButtonDrawsWhereItsRectIs) {
    AddCamera({0, 0, -3});
    EXPECT_NE(dynamic_cast<DemoGuiImGui*>(&DemoGui::Current()), nullptr) << "the window's drawer is current";
    engine::Ref<DemoOption<Knobs>> panel = engine::SceneObject::Create("demo")->AddComponent<DemoOption<Knobs>>();
    PixelBuffer first = Frame();  // starts and draws its GUI after the picture
    // 320 wide: cells of 16, the option button at (16, 16), 60 x 16.
    EXPECT_EQ(DemoGui::Current().ScreenSize(), (engine::Vector2{kWidth, kHeight}));
    EXPECT_LT(Level(first, 46, 24), 10) << "nothing before the first GUI pass was drawn";

    PixelBuffer shown = Frame();
    EXPECT_GT(Level(shown, 46, 24), 40) << "the button's face";
    EXPECT_GT(Level(shown, 20, 20), 40) << "near its top-left corner";
    EXPECT_LT(Level(shown, 46, 100), 10) << "below it, the background";
    EXPECT_LT(Level(shown, 200, 24), 10) << "right of it (the restart button shows only with the rows)";

    panel->Owner().SetActive(false);
    Frame();
    EXPECT_LT(Level(Frame(), 46, 24), 10) << "a disabled panel draws nothing";
}

// GUI callbacks that fail midway, leaving ImGui windows open: one of its own, one a scroll view of the panel's.
class FailingRawGui : public engine::Behaviour {
protected:
    void OnGUI() override {
        ImGui::Begin("##raw");
        throw engine::Usage("test: raw failing midway");
    }
};
class FailingPanelGui : public engine::Behaviour {
protected:
    void OnGUI() override {
        DemoGui::Current().BeginScrollView({0, 0, 100, 100}, {}, {0, 0, 100, 300});
        DemoGui::Current().Label({0, 0, 100, 20}, "row");
        throw engine::Usage("test: panel failing midway");
    }
};

TEST_F(DemoOptionRenderTest, GuiCallbacksFailingMidwayLeaveTheFramesDrawable) {
    AddCamera({0, 0, -3});
    engine::SceneObject::Create("raw")->AddComponent<FailingRawGui>();
    engine::SceneObject::Create("panel")->AddComponent<FailingPanelGui>();
    Frame();
    Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "imgui: Recovered"))
        << "what was left open is closed, and said so";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "raw failing midway"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "panel failing midway"));
}  // the window goes with a frame still open: it is closed the same way

}  // namespace
