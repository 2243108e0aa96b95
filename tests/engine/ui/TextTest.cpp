/*
 * Checks how a text component cuts its string into styled runs and how large it measures in a
 * headless engine. The fixture puts one Text under a canvas; a test sets its public fields, then
 * reads the outcome either through AppendRuns, flattened to strings for comparison, or through
 * Measure. Fields may change between two calls, and the next call has to follow them.
 */
#include "engine/ui/Text.h"

#include "tests/engine/ui/UiFixture.h"
#include "engine/core/math/Color32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

class TextTest : public UiFixture {
protected:
    TextTest() : text(*MakeRect("Label", MakeCanvas("Canvas").GetTransform()).Owner().AddComponent<Text>()) {}

    // "text|size|b|i|#rrggbbaa" per run.
    std::vector<std::string> Runs(Color base = Color::white) {
        std::vector<TextRun> runs;
        text.AppendRuns(runs, base);
        std::vector<std::string> out;
        for (const TextRun& r : runs) {
            Color32 c(r.color);
            out.push_back(fmt::format("{}|{}|{}|{}|#{:02x}{:02x}{:02x}{:02x}", r.text, r.fontSize, r.bold ? "b" : "",
                                      r.italic ? "i" : "", c.r, c.g, c.b, c.a));
        }
        return out;
    }

    Text& text;
};

TEST_F(TextTest, RichTextTagsSplitTheTextIntoStyledRuns) {
    struct Case {
        const char* text;
        std::vector<std::string> runs;
    };
    const Case cases[] = {
        {"plain", {"plain|20|||#ffffffff"}},
        {"a<b>bold</b>c", {"a|20|||#ffffffff", "bold|20|b||#ffffffff", "c|20|||#ffffffff"}},
        {"<color=#ff0000>红</color>字", {"红|20|||#ff0000ff", "字|20|||#ffffffff"}},
        {"<color=red><size=30><i>x</i></size></color>", {"x|30||i|#ff0000ff"}},
        {"<color=\"#00ff0080\">half</color>", {"half|20|||#00ff0080"}},
        {"1 < 2 and <unknown>", {"1 < 2 and <unknown>|20|||#ffffffff"}},  // not tags: shown as they are
        {"<b>x</i>y</b>", {"x</i>y|20|b||#ffffffff"}},                    // a close that does not match
        {"<size=0>x</size>", {"<size=0>x</size>|20|||#ffffffff"}},        // no such size
        {"<b></b>", {}},
        {"open <b>end", {"open |20|||#ffffffff", "end|20|b||#ffffffff"}},
    };
    text.fontSize = 20;
    for (const Case& c : cases) {
        text.text = c.text;
        EXPECT_EQ(Runs(), c.runs) << c.text;
    }
    // With rich text off the tags are plain characters, so the whole string comes back as one run.
    text.richText = false;
    text.text = "<b>x</b>";
    EXPECT_EQ(Runs(), std::vector<std::string>{"<b>x</b>|20|||#ffffffff"});
}

TEST_F(TextTest, RunsTakeTheFinalColourAndTheFontStyle) {
    text.text = "a<color=#0000ff>b</color>";
    text.fontStyle = FontStyle::BoldAndItalic;
    text.fontSize = 0;  // taken as 1
    // The alpha of the base colour also reaches the run whose tag names its own colour: 0.5
    // becomes 80 in hex on both.
    EXPECT_EQ(Runs(Color(1, 1, 1, 0.5f)), (std::vector<std::string>{"a|1|b|i|#ffffff80", "b|1|b|i|#0000ff80"}));
}

TEST_F(TextTest, TheHeadlessMeasureCountsNarrowAndWideCharacters) {
    text.fontSize = 20;
    text.text = "ab中文\nabcd";
    // A narrow character is half the font size wide and a wide one all of it: 10 + 10 + 20 + 20 =
    // 60, over two lines of 20.
    EXPECT_EQ(text.Measure(0), Vector2(60, 40));
    text.text = "中文中文";  // wrapped at 50: two per line
    EXPECT_EQ(text.Measure(50), Vector2(40, 40));
    text.lineSpacing = 1.5f;
    text.text = "<size=40>中</size>";
    // The tag widens the character to 40, but the line height stays with the component's own size:
    // 20 * 1.5 = 30.
    EXPECT_EQ(text.Measure(0), Vector2(40, 30));
}

}  // namespace
}  // namespace engine::testing
