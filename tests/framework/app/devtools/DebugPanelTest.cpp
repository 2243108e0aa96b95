/*
 * Drives the debug overlay as a user would: opens it, taps its buttons through an event system and
 * reads labels and log text back from the scene objects. The helpers look parts up by path and
 * child position, so they depend on the names and nesting of the built overlay and need it to be
 * open. Positions are valid only after a frame has been stepped, since that lays the buttons out.
 * The last test measures the log's rectangles instead of its text.
 */
#include "framework/app/devtools/DebugPanel.h"

#include "tests/engine/ui/UiFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/ui/RegisterUiTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Ref;
using ::testing::ElementsAre;

class DebugPanelTest : public engine::testing::UiFixture {
protected:
    DebugPanelTest() {
        engine::RegisterUiTypes(engine::ClassRegistry::Global());  // the buttons are cloned by registered names
        events = &MakeEventSystem();
        // The fixture keeps a raw pointer to the event system, so its object must outlive the
        // scene load made by one of the tests.
        GetEngine().Scenes().KeepAcrossLoads(Ref<engine::SceneObject>(events->Owner()));
    }

    // The labels of the visible buttons, top to bottom.
    std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        Ref<engine::SceneObject> column = engine::SceneObject::Find("DebugPanel/btns");
        for (std::size_t i = 0; i < column->GetTransform().ChildCount(); ++i) {
            engine::SceneObject& b = column->GetTransform().Child(i)->Owner();
            // Each button's caption is the text on its first child. Inactive children of the
            // column are left out, as a user would not see them.
            if (b.ActiveSelf()) labels.push_back(b.GetTransform().Child(0)->Owner().GetComponent<engine::Text>()->text);
        }
        return labels;
    }
    // Taps the visible button with this label where it is drawn.
    void Tap(const std::string& label) {
        StepFrames(1);  // lays the column out
        Ref<engine::SceneObject> column = engine::SceneObject::Find("DebugPanel/btns");
        for (std::size_t i = 0; i < column->GetTransform().ChildCount(); ++i) {
            engine::SceneObject& b = column->GetTransform().Child(i)->Owner();
            // If two visible buttons share a label, the upper one is tapped.
            if (b.ActiveSelf() && b.GetTransform().Child(0)->Owner().GetComponent<engine::Text>()->text == label) {
                auto& rect = static_cast<engine::RectTransform&>(b.GetTransform());
                Ref<engine::SceneObject> hit = events->Tap(engine::EventSystem::ScreenPointOf(rect));
                // The hit may land on a part inside the button, such as its caption; anything else
                // means the button is covered. A failed ASSERT leaves only Tap, and the calling
                // test goes on.
                ASSERT_TRUE(hit && hit->GetTransform().IsChildOf(b.GetTransform())) << label;
                return;
            }
        }
        FAIL() << "no button " << label;
    }
    std::string LogText() {
        // Works only while the overlay is open, because Find returns nothing for a closed one and
        // the result is used unchecked.
        return engine::SceneObject::Find("DebugPanel/sv/vp/ct/txt")->GetComponent<engine::Text>()->text;
    }

    engine::EventSystem* events = nullptr;
};

TEST_F(DebugPanelTest, ButtonsRunTheirActionsBetweenStartAndEndLinesAndFailuresStayInside) {
    DebugPanel::Log("before open: nowhere");  // does nothing
    int ran = 0;
    DebugPanel::Open({{"Run", [&ran] { ++ran; }}, {"Boom", [] { throw std::runtime_error("it broke"); }}});
    EXPECT_THAT(Labels(), ElementsAre("Close", "Clear", "Run", "Boom"));
    EXPECT_EQ(engine::SceneObject::Find("DebugPanel")->GetComponent<engine::Canvas>()->sortingOrder, 999);
    EXPECT_EQ(LogText(), "");

    Tap("Run");
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(LogText(), "\n>>[Btn][Tap]Run\n<<[Btn][Tap]Run\n");
    Tap("Clear");
    EXPECT_EQ(LogText(), "<<[Btn][Tap]Clear\n");  // emptied between its start and end lines

    DebugPanel::Log("x");
    Tap("Boom");
    // The log still begins with the end line that Clear left behind. After the exception's type
    // and message comes Boom's own end line, so it is written even when the action throws.
    EXPECT_EQ(LogText(),
              "<<[Btn][Tap]Clear\nx\n\n>>[Btn][Tap]Boom\n[Error]Boom\nstd::runtime_error: it broke\n"
              "<<[Btn][Tap]Boom\n");
    Tap("Run");  // still usable
    EXPECT_EQ(ran, 2);
}

TEST_F(DebugPanelTest, LaterOpensOnlyShowTheOverlayWhichSurvivesSceneLoads) {
    DebugPanel::Open({{"A", [] {}}});
    Tap("Close");
    EXPECT_FALSE(engine::SceneObject::Find("DebugPanel"));
    DebugPanel::Log("kept while closed");
    // The overlay was only hidden by Close, so these buttons are ignored and A stays.
    DebugPanel::Open({{"B", [] {}}, {"C", [] {}}});
    EXPECT_THAT(Labels(), ElementsAre("Close", "Clear", "A"));

    // Accepts any scene name without filling the scene, so the load below needs no scene file.
    GetEngine().Scenes().Source([](engine::Scene&) { return true; });
    ASSERT_TRUE(GetEngine().Scenes().LoadScene("Elsewhere"));
    StepFrames(1);
    ASSERT_TRUE(engine::SceneObject::Find("DebugPanel"));
    // Searches instead of comparing, as the log also holds the lines from tapping Close.
    EXPECT_NE(LogText().find("kept while closed\n"), std::string::npos);
}

TEST_F(DebugPanelTest, ADestroyedOverlayIsBuiltAnew) {
    DebugPanel::Open({{"A", [] {}}});
    engine::Destroy(engine::SceneObject::Find("DebugPanel"));
    // Destruction is carried out by the frame step; only then does the next Open have to build a
    // new overlay with new buttons and an empty log.
    StepFrames(1);
    DebugPanel::Log("into nothing");  // no overlay: nothing, no failure
    DebugPanel::Open({{"B", [] {}}});
    EXPECT_THAT(Labels(), ElementsAre("Close", "Clear", "B"));
    EXPECT_EQ(LogText(), "");
}

}  // namespace

namespace {

// The world rectangle of a UI object found by path: x, y of the lower-left corner, then width and height.
engine::Rect WorldRect(const char* path) {
    auto& rect = static_cast<engine::RectTransform&>(engine::SceneObject::Find(path)->GetTransform());
    std::array<engine::Vector3, 4> c;
    rect.GetWorldCorners(c);
    // Corner 0 is the lower left and corner 2 the upper right, which is enough for an unrotated
    // rectangle.
    return engine::Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
}

TEST_F(DebugPanelTest, TheLogTextFillsItsContentFromTheFirstFrameAndTheContentSpringsToTheTopOfTheView) {
    DebugPanel::Open({});
    for (int i = 0; i < 5; ++i) DebugPanel::Log("line " + std::to_string(i));
    StepFrames(1);
    engine::Rect content = WorldRect("DebugPanel/sv/vp/ct");
    engine::Rect text = WorldRect("DebugPanel/sv/vp/ct/txt");
    EXPECT_GT(text.height, 5 * 30.0f) << "five lines and the last line break, at size 30 in a scaled canvas";
    EXPECT_NEAR(content.yMax(), text.yMax(), 0.01f) << "the text hangs out of no side of its content";
    EXPECT_NEAR(content.yMin(), text.yMin(), 0.01f);
    EXPECT_NEAR(content.width, text.width, 0.01f) << "and keeps the content's width";

    // The content starts at its placed offset above the view; the elastic scroll view pulls it down to the top.
    StepFrames(60);
    engine::Rect view = WorldRect("DebugPanel/sv/vp");
    // Measured again because the spring has moved the text since the first reading.
    text = WorldRect("DebugPanel/sv/vp/ct/txt");
    EXPECT_NEAR(text.yMax(), view.yMax(), 0.5f);
    EXPECT_GT(text.yMin(), view.yMin());
}

}  // namespace
