#pragma once

#include "engine/core/math/Color.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

#include <boost/describe.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FontStyle : std::uint8_t { Normal, Bold, Italic, BoldAndItalic };
BOOST_DESCRIBE_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic)

enum class HorizontalWrapMode : std::uint8_t {
    Wrap,      // lines break at the rectangle's width
    Overflow,  // lines run past it
};
BOOST_DESCRIBE_ENUM(HorizontalWrapMode, Wrap, Overflow)

enum class VerticalWrapMode : std::uint8_t {
    Truncate,  // lines below the rectangle are not drawn
    Overflow,  // they are
};
BOOST_DESCRIBE_ENUM(VerticalWrapMode, Truncate, Overflow)

// One stretch of a text in one style, as the renderer draws it.
struct TextRun {
    std::string_view text;  // UTF-8, a part of the Text's text: valid while that text is unchanged
    Color color;            // final colour (tint and canvas-group alpha applied)
    int fontSize = 14;
    bool bold = false;
    bool italic = false;
};

// A text laid out in the rectangle by the renderer (through SDL2_ttf, with a font that has Chinese glyphs): font,
// size, style, alignment and overflow are what it needs; the UI itself does not rasterise glyphs.
// - With richText, the tags <b>, <i>, <size=N> and <color=#RRGGBB[AA]> (or a colour name) style the text between
//   them and their closing tags; a tag that does not parse, or a closing tag that does not match the innermost
//   open one, is shown as it is.
// - Its layout size (content size fitters, layout groups) comes from a measurer: the renderer installs one that
//   asks the font; the headless one counts half the font size for each ASCII character and the full size for
//   every other character, one line of fontSize * lineSpacing per line.
class Text : public Graphic {
public:
    Text() { color = Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f); }

    std::string text;   // UTF-8
    std::string font;   // font name or path under assets/Fonts; "": the default font
    int fontSize = 14;  // pixels at the canvas's reference resolution; below 1 counts as 1
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    // Appends the runs of text to out, in order; base is the final colour of the text (a tag's colour takes its
    // alpha multiplied by base's). Empty runs are left out.
    void AppendRuns(std::vector<TextRun>& out, Color base) const;

    // --- measuring ---
    // (text, wrap width in canvas units; 0 or less: no wrapping) -> size in canvas units.
    using Measurer = std::function<Vector2(const Text& text, float wrapWidth)>;
    // An empty measurer puts the headless estimate back.
    static void SetMeasurer(Measurer measurer);
    Vector2 Measure(float wrapWidth) const;
    // The unwrapped width, and the height at the rectangle's width when it wraps.
    Vector2 PreferredSize() const override;
    int EffectiveFontSize() const { return fontSize < 1 ? 1 : fontSize; }
    const Text* AsText() const override { return this; }
    bool LayoutInputsChanged() const override;
    void KeepLayoutInputs() override;

private:
    // The last measures, unwrapped and wrapped: layout passes ask every frame, the text rarely changes.
    struct MeasureCache {
        std::string text;
        float wrapWidth = -1;
        int fontSize = 0;
        float lineSpacing = 0;
        FontStyle fontStyle = FontStyle::Normal;
        bool richText = false;
        std::uint64_t measurer = 0;  // the measurer it was asked of
        Vector2 size;
    };
    mutable std::array<MeasureCache, 2> measured_{};
    // What the last layout pass that read its sizes saw.
    struct LayoutInputs {
        std::string text;
        std::string font;
        int fontSize = 0;
        FontStyle fontStyle = FontStyle::Normal;
        float lineSpacing = 0;
        bool richText = false;
        HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
        std::uint64_t measurer = 0;
    };
    LayoutInputs seen_;

public:
    BOOST_DESCRIBE_CLASS(Text, (Graphic),
                         (text, font, fontSize, fontStyle, lineSpacing, richText, alignment, horizontalOverflow,
                          verticalOverflow),
                         (), ())
};

ENGINE_TYPE_NAME(Text, "Engine.Text")

}  // namespace engine
