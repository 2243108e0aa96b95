/*
 * Checks how runs of text become positioned glyph quads, using whatever default font the machine
 * has. A font library rasterises glyphs into pages, and the layout turns runs and a rect into
 * quads that carry a position, a colour and a place in a page. Since the font is unknown, the
 * tests compare against bounds, or against sizes measured with the same font, instead of exact
 * positions.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the tests may take a font for
        // granted.
        if (!fonts.Face("", 20)) GTEST_SKIP() << "no font installed (fonts-wqy-microhei or any fontconfig font)";
    }

    // The smallest rect around all the quads. It needs at least one: at(0) throws on an empty
    // vector.
    Rect Extent(const std::vector<GlyphQuad>& quads) {
        Rect r = quads.at(0).rect;
        for (const GlyphQuad& q : quads)
            r = Rect::MinMaxRect(std::min(r.xMin(), q.rect.xMin()), std::min(r.yMin(), q.rect.yMin()),
                                 std::max(r.xMax(), q.rect.xMax()), std::max(r.yMax(), q.rect.yMax()));
        return r;
    }

    // Declared before the layout, which is constructed from it; members are built in this order.
    FontLibrary fonts;  // the shipped assets hold no fonts: the default font
    TextLayout layout{fonts};
    std::vector<GlyphQuad> quads;
};

TEST_F(TextLayoutTest, ChineseGlyphsGetInkAndTheirColour) {
    const GlyphRun run{"开始游戏", Color::red, 20};
    layout.LayOut({&run, 1}, {.rect = {0, 0, 200, 40}}, quads);
    ASSERT_EQ(quads.size(), 4u);
    for (const GlyphQuad& q : quads) {
        EXPECT_GT(q.rect.width, 10) << "a Chinese glyph is nearly as wide as the size";
        EXPECT_EQ(q.color, Color::red);
        EXPECT_GT(q.uv.width, 0);
    }
    // One unit of overlap is allowed between neighbours.
    EXPECT_LT(quads[0].rect.xMax(), quads[1].rect.xMin() + 1) << "glyphs run left to right";
    ASSERT_FALSE(fonts.Pages().empty());
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInItsRect) {
    const GlyphRun run{"AB", Color::white, 20};
    struct Case {
        int alignment;
        bool left, right, top, bottom;  // which edge the text keeps to
    };
    // Alignments count row by row from the top left, three to a row: 0 is top left, 2 top right, 4
    // the middle and 8 bottom right.
    const Case cases[] = {{0, true, false, true, false}, {2, false, true, true, false}, {8, false, true, false, true}};
    for (const Case& c : cases) {
        // The rect spans x 100 to 400 and y 100 to 300 with y pointing up, so the top edge is 300
        // and the centre is (250, 200).
        layout.LayOut({&run, 1}, {.rect = {100, 100, 300, 200}, .alignment = c.alignment}, quads);
        const Rect e = Extent(quads);
        EXPECT_EQ(e.xMin() < 110, c.left) << c.alignment;
        EXPECT_EQ(e.xMax() > 390, c.right) << c.alignment;
        EXPECT_EQ(e.yMax() > 270, c.top) << c.alignment;
        EXPECT_EQ(e.yMin() < 130, c.bottom) << c.alignment;
    }
    layout.LayOut({&run, 1}, {.rect = {100, 100, 300, 200}, .alignment = 4}, quads);
    const Rect centred = Extent(quads);
    EXPECT_NEAR(centred.center().x, 250, 3);
    EXPECT_NEAR(centred.center().y, 200, 6);
}

TEST_F(TextLayoutTest, WrapBreaksAtSpacesOrAnywhereInChineseAndTruncateDropsLinesBelow) {
    const GlyphRun words{"aaaa bbbb", Color::white, 20};
    // A width of 0 means no wrapping, so this is the length of both words on one line.
    const float wordWidth = layout.Measure({&words, 1}, "", 0, 1).x;
    // 0.7 of the full length is room for one word, which takes less than half, but not for two.
    const Vector2 wrapped = layout.Measure({&words, 1}, "", wordWidth * 0.7f, 1);
    EXPECT_LT(wrapped.x, wordWidth * 0.7f);
    const float lineHeight = layout.Measure({&words, 1}, "", 0, 1).y;
    EXPECT_NEAR(wrapped.y, 2 * lineHeight, 0.01f) << "broke after the space into two lines";

    const GlyphRun chinese{"一二三四五六", Color::white, 20};
    // At size 20 about three glyphs fit into 65 units, so six need more than one line.
    layout.LayOut({&chinese, 1}, {.rect = {0, 0, 65, 1000}}, quads);
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_GT(quads[0].rect.yMin(), quads[5].rect.yMax()) << "the last glyph went to a lower line";

    // One and a half lines of height leave no room for the second line. The same vector now holds
    // fewer quads, as LayOut replaces its contents.
    layout.LayOut({&chinese, 1}, {.rect = {0, 0, 65, lineHeight * 1.5f}}, quads);
    EXPECT_LT(quads.size(), 6u) << "only the first line fits";
    layout.LayOut({&chinese, 1}, {.rect = {0, 0, 65, lineHeight * 1.5f}, .truncate = false}, quads);
    EXPECT_EQ(quads.size(), 6u);
}

TEST_F(TextLayoutTest, ScaledCanvasRasterisesLargerGlyphsOfTheSameLayoutSize) {
    const GlyphRun run{"字", Color::white, 20};
    layout.LayOut({&run, 1}, {.rect = {0, 0, 100, 40}, .pixelsPerUnit = 1}, quads);
    const Rect one = quads.at(0).rect, uvOne = quads.at(0).uv;
    layout.LayOut({&run, 1}, {.rect = {0, 0, 100, 40}, .pixelsPerUnit = 2}, quads);
    EXPECT_NEAR(quads.at(0).rect.width, one.width, 1.0f) << "same size in layout units";
    // The uv width is a fraction of the page, so twice the pixels means twice the fraction. The
    // tolerance is two page pixels.
    EXPECT_NEAR(quads.at(0).uv.width, 2 * uvOne.width, 2.0f / FontLibrary::kPageSize) << "twice the pixels";
}

}  // namespace
}  // namespace engine
