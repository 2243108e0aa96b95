#pragma once

#include "engine/core/math/Rect.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine {

class FontLibrary;

// One rasterised glyph, in pixels of its face. Offsets are from the pen position on the line's top (the face's
// ascent line), x right and y down, as the rasteriser gives them.
struct Glyph {
    int advance = 0;
    int offsetX = 0, offsetY = 0;
    int width = 0, height = 0;  // 0 for a glyph with no ink (a space)
    int page = -1;              // atlas page (FontLibrary::Pages), -1 when no ink
    Rect uv;                    // in the page, 0..1 with y up
};

// A font file at one pixel size and style, through SDL2_ttf. Glyphs are drawn into the library's atlas pages on
// first use and kept for the run.
class FontFace {
public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int PixelSize() const { return pixelSize_; }
    int Ascent() const { return ascent_; }
    int LineSkip() const { return lineSkip_; }
    // The glyph of a code point; the face's placeholder (its '?') when the font has none.
    const Glyph& GlyphOf(char32_t codePoint);
    // Extra advance between two glyphs, in pixels (usually 0 or negative).
    int Kerning(char32_t previous, char32_t next) const;

private:
    friend class FontLibrary;
    FontFace(FontLibrary& library, _TTF_Font* font, int pixelSize);
    Glyph Rasterise(char32_t codePoint);

    FontLibrary& library_;
    _TTF_Font* font_;
    int pixelSize_;
    int ascent_ = 0;
    int lineSkip_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

// Fonts by name and the atlas pages their glyphs live in.
// - A name finds assets/Fonts/<name> with .ttf, .ttc or .otf; "" or a name with no file gives the default font:
//   WenQuanYi Micro Hei (every text the player sees is Chinese), else the sans font fontconfig names.
// - Faces are made on first use per (file, pixel size, bold, italic) and kept for the run; so are the pages
//   (1024 x 1024, white with the glyphs' coverage as alpha), a new one whenever the last is full.
// Main thread only.
class FontLibrary {
public:
    static constexpr int kPageSize = 1024;

    // The process-wide library, finding fonts under Resources::Root().
    static FontLibrary& Global();

    // Fonts under Fonts/ of Resources::Root() as it is at each lookup, read through the resource loader's checks; a
    // name with none there (or refused, with an error) stands for the default font.
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The file a name stands for; empty when not even a default font is installed.
    std::filesystem::path Resolve(std::string_view name);
    // The face, or null (with one error in the log per file) when no font can be opened. pixelSize is clamped to
    // 1..512.
    FontFace* Face(std::string_view name, int pixelSize, bool bold = false, bool italic = false);
    // Valid until the next glyph is rasterised; each page's Version changes as glyphs are added.
    std::span<const std::shared_ptr<Texture2D>> Pages() const { return pages_; }

private:
    friend class FontFace;
    struct FontFile {
        std::filesystem::path path;                // empty: no font at all
        std::shared_ptr<const std::string> bytes;  // a font of the assets, opened from these; null: opened by path
        bool failed = false;                       // would not open; never tried again
        bool logged = false;
    };

    // Finds room for a w x h bitmap; the page and its top-left corner.
    std::tuple<int, int, int> Place(int w, int h);
    // Index in files_ of the file a name stands for; a lookup of a known name allocates nothing.
    std::size_t FileIndex(std::string_view name);

    std::vector<FontFile> files_;
    std::map<std::string, std::size_t, std::less<>> resolved_;
    std::map<std::tuple<std::size_t, int, bool, bool>, std::unique_ptr<FontFace>> faces_;
    std::vector<std::shared_ptr<Texture2D>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;  // packing state of the last page
    bool ttfReady_ = false;
};

}  // namespace engine
