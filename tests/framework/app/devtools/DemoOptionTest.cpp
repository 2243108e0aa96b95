/*
 * Tests the option panel that turns a struct's described fields into editable rows. DemoInfo gives
 * ranges and headers by field name, and a recorder takes the place of the GUI: it notes what is
 * drawn and returns the presses and answers a test has set. Place builds the layout in its first
 * frame, so the screen size must be set before it; each Pass then draws one more frame. Edited
 * values live in a static gConfig per struct type, which the fixture resets so that tests do not
 * affect each other.
 */
#include "framework/app/devtools/DemoOption.h"

#include "tests/support/EngineFixture.h"
#include "engine/core/SceneObject.h"

#include <boost/describe/class.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Ref;
using ::testing::Contains;
using ::testing::ElementsAre;

struct Inner {
    int level = 2;
    std::string tag = "in";
    // An empty result means neither range nor header. That costs an int its row, but a string such
    // as tag still gets one.
    static DemoFieldInfo DemoInfo(std::string_view f) {
        if (f == "level") return {.hasRange = true, .min = 0, .max = 5};
        return {};
    }
};
BOOST_DESCRIBE_STRUCT(Inner, (), (level, tag))

struct NotMarked {
    int hidden = 0;
};

struct Tuning {
    int count = 3;       // range 0..10
    int free = 1;        // no range: no row
    float speed = 1.5f;  // range 0..4, header "Speed"
    bool on = true;
    std::string title = "hi";
    double other = 0;  // no row for other types
    Inner inner;       // a group with its header
    NotMarked plain;   // not described: no row
    static DemoFieldInfo DemoInfo(std::string_view f) {
        if (f == "count") return {.hasRange = true, .min = 0, .max = 10};
        if (f == "speed") return {.hasRange = true, .min = 0, .max = 4, .header = "Speed"};
        if (f == "inner") return {.header = "Nested"};
        return {};
    }
};
// Rows appear in the order of this list, and a field left out of it would be invisible to the
// panel.
BOOST_DESCRIBE_STRUCT(Tuning, (), (count, free, speed, on, title, other, inner, plain))

struct Empty {};
BOOST_DESCRIBE_STRUCT(Empty, (), ())

class DemoOptionTest : public engine::testing::EngineFixture {
protected:
    DemoOptionTest() { gui.screen = {1000, 2000}; }
    ~DemoOptionTest() override {
        DemoOption<Tuning>::gConfig.reset();
        DemoOption<Empty>::gConfig.reset();
    }
    template <class T>
    Ref<DemoOption<T>> Place() {
        Ref<DemoOption<T>> panel = engine::SceneObject::Create("demo")->template AddComponent<DemoOption<T>>();
        StepFrames(1);  // starts: the layout is built
        return panel;
    }
    // One GUI pass, pressing press when given; the lines drawn.
    std::vector<std::string> Pass(const std::string& press = "") {
        gui.lines.clear();
        // Stays set until the next Pass replaces it; the default empty string presses nothing.
        gui.press = press;
        StepFrames(1);
        return gui.lines;
    }

    DemoGuiRecorder gui;
    // Declared after gui so that it is destroyed first, while the recorder it refers to still
    // exists.
    DemoGui::Scope scope{gui};
};

TEST_F(DemoOptionTest, RowsFollowTheDescribedFieldsWithTheirRangesAndHeaders) {
    auto panel = Place<Tuning>();
    std::vector<std::string> rows;
    for (const auto& r : panel->Rows()) rows.push_back(r.name + "/" + r.typeFullName);
    EXPECT_THAT(rows, ElementsAre("count/int32", "Speed/float32", "on/bool", "title/string", "  [Nested]/GUI.Label",
                                  "level/int32", "tag/string"));
    // W = 1000: cells of 50, gap 25; rows start at line 1.
    EXPECT_EQ(panel->Rows()[0].rect, (engine::Rect{50, 125, 425, 50}));
    // Label and control share the line: 50 to 475 and 525 to 950, leaving 50 at both edges and
    // between them.
    EXPECT_EQ(panel->Rows()[0].cpmRect, (engine::Rect{525, 125, 425, 50}));
    EXPECT_EQ(panel->Rows()[4].rect, (engine::Rect{50, 425, 900, 50}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[ParseFields]8"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "4:  [Nested]/GUI.Label"));
    EXPECT_FALSE(panel->UsesScrollView());
}

TEST_F(DemoOptionTest, OptionShowsTheRowsAndEditsGoIntoTheObject) {
    auto panel = Place<Tuning>();
    EXPECT_THAT(Pass(), ElementsAre("Button(50,50,187.5,50)Option"));  // hidden: only the option button
    Pass("Option");
    // Answers are matched to controls by their y, one line being 75 apart. The header at 425 takes
    // none, so level is reached at 500.
    gui.answers = {{.y = 125, .slider = 7.9f},
                   {.y = 200, .slider = 2.345f},
                   {.y = 275, .toggle = false},
                   {.y = 350, .text = "edited"},
                   {.y = 500, .slider = 4.2f}};
    std::vector<std::string> lines = Pass();
    // The fraction is cut off, not rounded: 7.9 gives 7.
    EXPECT_EQ(panel->Config().count, 7);  // whole numbers
    EXPECT_FLOAT_EQ(panel->Config().speed, 2.345f);
    EXPECT_FALSE(panel->Config().on);
    EXPECT_EQ(panel->Config().title, "edited");
    EXPECT_EQ(panel->Config().inner.level, 4);  // the nested object is edited
    EXPECT_THAT(lines, Contains("Label(50,125,425,50)count : 7"));
    // Only the label is rounded to two decimals; the config keeps 2.345. It already shows the
    // value edited in this same pass.
    EXPECT_THAT(lines, Contains("Label(50,200,425,50)Speed : 2.35"));
    EXPECT_THAT(lines, Contains("Button(287.5,50,187.5,50)Restart"));
    EXPECT_EQ(panel->Config().free, 1);
}

TEST_F(DemoOptionTest, NoUsableFieldsGiveOnlyTheButtonsAndAnEmptyBox) {
    auto panel = Place<Empty>();
    Pass("Option");
    EXPECT_THAT(Pass(),
                ElementsAre("Button(50,50,187.5,50)Option", "Box(0,0,0,0)", "Button(287.5,50,187.5,50)Restart"));
    EXPECT_TRUE(panel->Rows().empty());
}

TEST_F(DemoOptionTest, RowsPastTheScreenSitInAScrollView) {
    // Must come before Place. The seven rows would end at 625, past a height of 400.
    gui.screen = {1000, 400};
    auto panel = Place<Tuning>();
    ASSERT_TRUE(panel->UsesScrollView());
    EXPECT_EQ(panel->ScrollContent().height, 50.0f + (50 + 75 * 6));  // grid row line - 1: height + top
    // Inside the scroll view rows start at 25 instead of 125. At 75 apart the seventh ends at 525,
    // leaving 25 below it in the content height of 550.
    EXPECT_EQ(panel->Rows()[0].rect.y, 25);
    Pass("Option");
    std::vector<std::string> lines = Pass();
    EXPECT_THAT(lines, Contains(::testing::StartsWith("BeginScroll(")));
    EXPECT_THAT(lines, Contains("EndScroll"));
}

TEST_F(DemoOptionTest, RestartReloadsTheSceneWithTheEditedValues) {
    GetEngine().Scenes().Source([](engine::Scene&) { return true; });
    auto panel = Place<Tuning>();
    Pass("Option");
    gui.answers = {{.y = 125, .slider = 9}};
    Pass();
    // Without the slider answer, the 9 found after the restart can only come from the stored
    // config.
    gui.answers.clear();
    Pass("Restart");
    // The reload destroyed the old panel, so the reference tests as empty.
    EXPECT_FALSE(panel);
    auto again = Place<Tuning>();
    EXPECT_EQ(again->Config().count, 9);
    // Whether the rows are shown belongs to the panel, not to the config, so the new one starts
    // hidden.
    EXPECT_FALSE(again->Shown());
}

}  // namespace
