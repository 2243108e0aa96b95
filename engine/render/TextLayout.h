#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class FontFace;
class FontLibrary;
class Texture2D;

// A stretch of text in one style.
struct GlyphRun {
    std::string_view text;  // UTF-8
    Color color = Color::white;
    int fontSize = 14;  // in layout units (canvas units of the reference resolution)
    bool bold = false;
    bool italic = false;
};

// Where and how runs are laid out.
struct TextBox {
    Rect rect;              // in layout units, y up
    std::string_view font;  // a font name (see FontLibrary); "" the default
    int alignment = 0;      // column = alignment % 3 (left, centre, right), row = alignment / 3 (upper,
                            // middle, lower), as TextAnchor numbers them
    bool wrap = true;       // break lines at the rect's width
    bool truncate = true;   // leave out lines that reach below the rect
    float lineSpacing = 1.0f;
    float pixelsPerUnit = 1.0f;  // screen pixels per layout unit: glyphs are rasterised at this scale, so they stay
                                 // sharp on a scaled canvas
};

// One glyph to draw: a rectangle in layout units with its part of an atlas page.
struct GlyphQuad {
    Rect rect;
    Rect uv;
    Color color;
    int page = 0;  // FontLibrary::Pages index
};

// Lays text out through the fonts of a library:
// - lines break at "\n", and with wrap at the rect's width: after the last space of the line when there is one,
//   else before the glyph that does not fit (so Chinese text breaks anywhere);
// - each line is as high as its tallest face's line skip times lineSpacing, glyphs share the line's baseline;
// - lines align within the rect per alignment; with truncate, lines that do not fit wholly are left out.
class TextLayout {
public:
    explicit TextLayout(FontLibrary& fonts) : fonts_(fonts) {}

    // Appends the glyphs of runs to out (cleared first). Quads stay valid until the next call.
    void LayOut(std::span<const GlyphRun> runs, const TextBox& box, std::vector<GlyphQuad>& out);
    // Size of the laid-out text in layout units: the widest line and the lines' height. wrapWidth <= 0: no
    // wrapping.
    Vector2 Measure(std::span<const GlyphRun> runs, std::string_view font, float wrapWidth, float lineSpacing,
                    float pixelsPerUnit = 1.0f);

private:
    struct Item {
        char32_t codePoint;
        std::uint32_t run;
        float x;        // pen position from the line's start, layout units
        float advance;  // including kerning with the previous item
    };
    struct Line {
        std::uint32_t first = 0, count = 0;
        float width = 0;
        float ascent = 0, height = 0;
    };

    void Break(std::span<const GlyphRun> runs, std::string_view font, float wrapWidth, float lineSpacing,
               float pixelsPerUnit);
    FontFace* FaceOf(const GlyphRun& run, std::string_view font, float pixelsPerUnit);

    FontLibrary& fonts_;
    std::vector<FontFace*> faces_;  // per run of the last Break; null when its font would not open
    std::vector<Item> items_;
    std::vector<Line> lines_;
};

}  // namespace engine
