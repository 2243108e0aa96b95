/*
 * Breaks styled text into lines and turns it into textured quads or a size. Break does the shared
 * work: it decodes the runs, places each glyph along its line and leaves the results in items_,
 * lines_ and faces_, which LayOut and Measure then read. Each call of Break overwrites these
 * lists. Positions are in layout units, while the fonts work in pixels, so pixelsPerUnit converts
 * between them.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The next code point of UTF-8 text at i (advanced past it); U+FFFD for a broken sequence.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = static_cast<unsigned char>(text[i++]);
    if (byte < 0x80) return byte;
    // Continuation bytes still to come; -1 for a stray one, which can not start a character.
    int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : -1;
    if (extra < 0) return U'\uFFFD';
    // Keeps the payload bits of the first byte. For E2 82 AC, extra is 2 and the mask 0x0F leaves
    // 2; the loop then makes 0x82 and 0x20AC.
    char32_t cp = byte & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call reads it as the start of a
        // character.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return U'\uFFFD';
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace

FontFace* TextLayout::FaceOf(const GlyphRun& run, std::string_view font, float pixelsPerUnit) {
    // The face is picked at its size on screen, which keeps glyphs sharp: size 14 at 1.5 pixels
    // per unit asks for 21 pixels.
    const int pixels = static_cast<int>(std::lround(static_cast<float>(std::max(run.fontSize, 1)) * pixelsPerUnit));
    return fonts_.Face(font, pixels, run.bold, run.italic);
}

void TextLayout::Break(std::span<const GlyphRun> runs, std::string_view font, float wrapWidth, float lineSpacing,
                       float pixelsPerUnit) {
    items_.clear();
    lines_.clear();
    const float unitsPerPixel = 1.0f / pixelsPerUnit;
    faces_.clear();
    // One entry per run, null where no face was found, so that an item's run number also finds its
    // face.
    for (const GlyphRun& run : runs) faces_.push_back(FaceOf(run, font, pixelsPerUnit));
    Line line;
    char32_t previous = 0;
    FontFace* previousFace = nullptr;
    auto finish = [&](std::uint32_t end) {
        line.count = end - line.first;
        line.width = 0;
        // A line's width ends at its last glyph that is not a space.
        for (std::uint32_t i = line.first; i < end; ++i)
            if (items_[i].codePoint != U' ') line.width = items_[i].x + items_[i].advance;
        lines_.push_back(line);
        line = Line{};
        line.first = end;
    };
    auto measureLine = [&](const FontFace& face) {
        line.ascent = std::max(line.ascent, static_cast<float>(face.Ascent()) * unitsPerPixel);
        line.height = std::max(line.height, static_cast<float>(face.LineSkip()) * unitsPerPixel * lineSpacing);
    };
    for (std::uint32_t r = 0; r < runs.size(); ++r) {
        FontFace* face = faces_[r];
        if (!face) continue;
        const std::string_view text = runs[r].text;
        for (std::size_t i = 0; i < text.size();) {
            const char32_t cp = NextCodePoint(text, i);
            // Done before the newline test, so that an empty line still gets the height of its
            // font.
            measureLine(*face);
            if (cp == U'\n') {
                finish(static_cast<std::uint32_t>(items_.size()));
                previous = 0;
                continue;
            }
            if (cp == U'\r') continue;
            const Glyph& glyph = face->GlyphOf(cp);
            float advance = static_cast<float>(glyph.advance) * unitsPerPixel;
            // Kerning applies only between neighbours of the same face, and previous is 0 at the
            // start of a line that follows a newline.
            if (previous != 0 && previousFace == face)
                advance += static_cast<float>(face->Kerning(previous, cp)) * unitsPerPixel;
            const auto count = static_cast<std::uint32_t>(items_.size());
            float x = count > line.first ? items_.back().x + items_.back().advance : 0;
            // A space never wraps; it hangs over the edge instead. The first glyph of a line stays
            // even when it is wider than wrapWidth, or lines without glyphs would result. A
            // wrapWidth of 0 turns wrapping off, and the small margin absorbs rounding.
            if (wrapWidth > 0 && cp != U' ' && count > line.first && x + advance > wrapWidth + 1e-3f) {
                // Break after the last space of the line, or right here when it has none.
                std::uint32_t breakAt = count;
                // For "ab cd" with another glyph due, count is 5 and the space is item 2, so
                // breakAt becomes 3 and "cd" moves down with the new glyph.
                for (std::uint32_t k = count; k > line.first + 1; --k)
                    if (items_[k - 1].codePoint == U' ') {
                        breakAt = k;
                        break;
                    }
                finish(breakAt);
                // Move what follows the break to the new line's start.
                const float shift = breakAt < count ? items_[breakAt].x : 0;
                for (std::uint32_t k = breakAt; k < count; ++k) items_[k].x -= shift;
                // finish began a new line without any height, so the moved glyphs have to be
                // measured again for it.
                for (std::uint32_t k = breakAt; k < count; ++k) measureLine(*faces_[items_[k].run]);
                measureLine(*face);
                x = count > line.first ? items_.back().x + items_.back().advance : 0;
                advance = static_cast<float>(glyph.advance) * unitsPerPixel;
            }
            items_.push_back({cp, r, x, advance});
            previous = cp;
            previousFace = face;
        }
    }
    // The last line has no newline to close it.
    if (line.height > 0 || items_.size() > line.first) finish(static_cast<std::uint32_t>(items_.size()));
}

void TextLayout::LayOut(std::span<const GlyphRun> runs, const TextBox& box, std::vector<GlyphQuad>& out) {
    out.clear();
    // Written as a negation so that NaN is refused as well as zero, which would divide by zero
    // below.
    if (!(box.pixelsPerUnit > 0)) return;
    Break(runs, box.font, box.wrap ? box.rect.width : 0, box.lineSpacing, box.pixelsPerUnit);
    const float unitsPerPixel = 1.0f / box.pixelsPerUnit;
    // Lines kept: all, or with truncate those that fit wholly.
    std::size_t kept = lines_.size();
    float total = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // Lines of height 20 in a box 50 high: the third would reach 60, so two are kept and total
        // stays 40, the height that the alignment below uses.
        if (box.truncate && total + lines_[i].height > box.rect.height + 1e-3f) {
            kept = i;
            break;
        }
        total += lines_[i].height;
    }
    // Alignment counts by rows of three, left to right and top to bottom: 5 gives column 2 and row
    // 1, the right edge at middle height.
    const int column = box.alignment % 3, row = box.alignment / 3;
    // y points up, so top starts at the upper edge of the text and drops by a line's height after
    // each line.
    float top = box.rect.yMax();
    if (row == 1) top = box.rect.center().y + total * 0.5f;
    if (row == 2) top = box.rect.yMin() + total;
    for (std::size_t l = 0; l < kept; ++l) {
        const Line& line = lines_[l];
        float left = box.rect.xMin();
        if (column == 1) left = box.rect.center().x - line.width * 0.5f;
        if (column == 2) left = box.rect.xMax() - line.width;
        const float baseline = top - line.ascent;
        for (std::uint32_t i = line.first; i < line.first + line.count; ++i) {
            const Item& item = items_[i];
            const GlyphRun& run = runs[item.run];
            // Not null here, because Break adds no items for a run without a face.
            FontFace* face = faces_[item.run];
            const Glyph& glyph = face->GlyphOf(item.codePoint);
            // No quad comes out of such a glyph, but its advance has already moved the ones after
            // it.
            if (glyph.page < 0) continue;
            // The glyph's box hangs from the face's ascent line, which sits ascent above the shared baseline.
            const float glyphTop = baseline + static_cast<float>(face->Ascent() - glyph.offsetY) * unitsPerPixel;
            const float x0 = left + item.x + static_cast<float>(glyph.offsetX) * unitsPerPixel;
            out.push_back({Rect::MinMaxRect(x0, glyphTop - static_cast<float>(glyph.height) * unitsPerPixel,
                                            x0 + static_cast<float>(glyph.width) * unitsPerPixel, glyphTop),
                           glyph.uv, run.color, glyph.page});
        }
        top -= line.height;
    }
}

Vector2 TextLayout::Measure(std::span<const GlyphRun> runs, std::string_view font, float wrapWidth, float lineSpacing,
                            float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0)) return Vector2::zero;
    Break(runs, font, wrapWidth, lineSpacing, pixelsPerUnit);
    // As wide as the widest line, without trailing spaces, and as high as all lines together.
    Vector2 size;
    for (const Line& line : lines_) {
        size.x = std::max(size.x, line.width);
        size.y += line.height;
    }
    return size;
}

}  // namespace engine
