/*
 * Turns font names and code points into glyph bitmaps packed into shared atlas pages. A name
 * resolves to a file entry, the entry with size and style to a face, and the face draws a code
 * point on its first request and has the library place it. Each step caches its result, including
 * a font that failed to open, so repeated text costs only lookups. Faces write straight into the
 * library's pages and hold a reference to it, so they must not outlive it.
 */
#include "engine/render/Font.h"

#include "engine/base/Log.h"
#include "engine/res/Resources.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kPadding = 1;  // transparent pixels between glyphs, so bilinear sampling never reads a neighbour

// What fontconfig picks for a sans font with Chinese glyphs; empty when it picks nothing.
std::filesystem::path FontconfigDefault() {
    // The format prints the path without a newline, so the output serves as a path unchanged. When
    // the tool is missing, the shell's message is discarded and the empty output ends as an empty
    // path.
    std::FILE* pipe = popen("fc-match -f '%{file}' 'sans:lang=zh-cn' 2>/dev/null", "r");
    if (!pipe) return {};
    std::string file;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) file += buffer.data();
    pclose(pipe);
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code error;
    if (file.empty() || !std::filesystem::is_regular_file(file, error)) return {};
    return file;
}

}  // namespace

// ==== FontFace ====

FontFace::FontFace(FontLibrary& library, TTF_Font* font, int pixelSize)
    : library_(library), font_(font), pixelSize_(pixelSize) {
    ascent_ = TTF_FontAscent(font_);
    lineSkip_ = TTF_FontLineSkip(font_);
}

FontFace::~FontFace() { TTF_CloseFont(font_); }

int FontFace::Kerning(char32_t previous, char32_t next) const {
    return TTF_GetFontKerningSizeGlyphs32(font_, previous, next);
}

const Glyph& FontFace::GlyphOf(char32_t codePoint) {
    // References handed out stay valid while glyphs are added, since an unordered_map never moves
    // its elements when it grows.
    if (auto found = glyphs_.find(codePoint); found != glyphs_.end()) return found->second;
    // The question mark skips this test, which ends the recursion when the font lacks even that.
    // Any other missing code point stores a copy of the placeholder, sharing its atlas slot, and
    // is found directly next time.
    if (codePoint != U'?' && TTF_GlyphIsProvided32(font_, codePoint) == 0) {
        const Glyph placeholder = GlyphOf(U'?');
        return glyphs_.emplace(codePoint, placeholder).first->second;
    }
    return glyphs_.emplace(codePoint, Rasterise(codePoint)).first->second;
}

Glyph FontFace::Rasterise(char32_t codePoint) {
    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0) glyph.advance = advance;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, codePoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return glyph;
    // RGBA32 means the byte order R, G, B, A on any machine, so alphaAt can read coverage from
    // byte 3 of each pixel. Rows are stepped by pitch because they may be padded.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return glyph;
    // The rendered box spans the line's height; keep only the rows and columns with ink.
    auto alphaAt = [&](int x, int y) {
        return static_cast<const Uint8*>(surface->pixels)[y * surface->pitch + x * 4 + 3];
    };
    // The bounds start inside out so that the first inked pixel sets all four. With no ink x1
    // stays -1, and the glyph keeps its advance but takes no atlas space.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (alphaAt(x, y) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        // Both bounds are inclusive: ink in columns 3 to 7 is 5 wide.
        glyph.width = x1 - x0 + 1;
        glyph.height = y1 - y0 + 1;
        // The box starts at the pen, or left of it for a glyph that reaches back.
        glyph.offsetX = std::min(0, minX) + x0;
        glyph.offsetY = y0;
        auto [page, px, py] = library_.Place(glyph.width, glyph.height);
        glyph.page = page;
        Texture2D& texture = *library_.pages_[static_cast<std::size_t>(page)];
        // Page rows run bottom to top: the glyph's top row goes to the highest row of its slot.
        const int top = FontLibrary::kPageSize - 1 - py;
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x)
                texture.SetPixel(px + x, top - y, Color32(255, 255, 255, alphaAt(x0 + x, y0 + y)));
        texture.Apply();
        const float size = FontLibrary::kPageSize;
        // The uv origin is the slot's lowest row. For py 0 and height 20, top is 1023, the glyph
        // fills rows 1023 down to 1004, and v starts at 1004/1024.
        glyph.uv = Rect(static_cast<float>(px) / size, static_cast<float>(top + 1 - glyph.height) / size,
                        static_cast<float>(glyph.width) / size, static_cast<float>(glyph.height) / size);
    }
    SDL_FreeSurface(surface);
    return glyph;
}

// ==== FontLibrary ====

FontLibrary& FontLibrary::Global() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
    // Faces close their fonts when destroyed, and that must come before TTF_Quit; left to member
    // destruction it would come after.
    faces_.clear();
    if (ttfReady_) TTF_Quit();
}

std::size_t FontLibrary::FileIndex(std::string_view name) {
    // A name is resolved once, fallback included, so a file added under that name later is not
    // picked up.
    if (auto found = resolved_.find(name); found != resolved_.end()) return found->second;
    std::filesystem::path file;
    std::shared_ptr<const std::string> bytes;
    std::error_code error;
    if (!name.empty()) {
        // NOTE: a font of the assets is read through the resource loader's checks and opened from those bytes, so
        // neither a link out of the root nor a name changed after the check can make another file the font.
        std::optional<std::string> read =
            Resources::ReadFileBytes("Fonts/" + std::string(name), {".ttf", ".ttc", ".otf"}, &file);
        // SDL takes the size of a memory font as an int, so the limit keeps the cast in Face from
        // overflowing.
        if (read && read->size() > std::size_t(INT_MAX)) {
            Log::Error("font: [{}] is larger than a font may be, using the default font", file.string());
            read.reset();
        }
        if (read)
            bytes = std::make_shared<const std::string>(std::move(*read));
        else
            file.clear();
    }
    // Reached with no path for an empty, missing or refused name. The bytes are null then, which
    // makes Face open the default font by path.
    if (file.empty()) {
        if (std::filesystem::is_regular_file(kDefaultFont, error))
            file = kDefaultFont;
        else
            file = FontconfigDefault();
    }
    // Names that lead to the same path share one entry, and with it faces and glyphs: two unknown
    // names both get the default font's index.
    std::size_t index = 0;
    while (index < files_.size() && files_[index].path != file) ++index;
    // An entry without a path starts out as failed, so Face never tries to open it.
    if (index == files_.size()) files_.push_back({file, std::move(bytes), file.empty()});
    resolved_.emplace(std::string(name), index);
    return index;
}

std::filesystem::path FontLibrary::Resolve(std::string_view name) { return files_[FileIndex(name)].path; }

FontFace* FontLibrary::Face(std::string_view name, int pixelSize, bool bold, bool italic) {
    // Clamped before the key is built, so sizes 0 and 1 share one face.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const std::size_t index = FileIndex(name);
    const auto key = std::make_tuple(index, pixelSize, bold, italic);
    if (auto found = faces_.find(key); found != faces_.end()) return found->second.get();
    FontFile& file = files_[index];
    // Failure belongs to the file, so one failed open rules out every size and style of it.
    // Failures further down log at once; only an entry with no path still has its message to give
    // here.
    if (file.failed) {
        if (!file.logged) {
            file.logged = true;
            if (file.path.empty())
                Log::Error(
                    "font: no font installed for [{}] (fonts-wqy-microhei or any fontconfig font), texts "
                    "draw nothing",
                    name);
        }
        return nullptr;
    }
    if (!ttfReady_) {
        if (TTF_Init() != 0) {
            file.failed = file.logged = true;
            Log::Error("font: SDL_ttf does not start ({}), texts draw nothing", TTF_GetError());
            return nullptr;
        }
        ttfReady_ = true;
    }
    // SDL reads from this memory without copying it, and glyphs are loaded from it later, so the
    // entry's bytes must live as long as the font. The 1 hands the stream to the font, which
    // closes it.
    TTF_Font* font = file.bytes
                         ? TTF_OpenFontRW(SDL_RWFromConstMem(file.bytes->data(), int(file.bytes->size())), 1, pixelSize)
                         : TTF_OpenFont(file.path.c_str(), pixelSize);
    if (!font) {
        file.failed = file.logged = true;
        Log::Error("font: [{}] does not open ({}), texts in it draw nothing", file.path.string(), TTF_GetError());
        return nullptr;
    }
    TTF_SetFontStyle(font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    auto face = std::unique_ptr<FontFace>(new FontFace(*this, font, pixelSize));
    FontFace* made = face.get();
    faces_.emplace(key, std::move(face));
    return made;
}

// Packs glyphs left to right on shelves as tall as their tallest glyph. Bitmaps of 20x30 and 10x40
// take 21x31 and 11x41 with padding, land at x 0 and 21, and the next shelf starts at y 41.
std::tuple<int, int, int> FontLibrary::Place(int w, int h) {
    w = std::min(w + kPadding, kPageSize);
    h = std::min(h + kPadding, kPageSize);
    if (pages_.empty() || shelfX_ + w > kPageSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // Checked for every glyph, not just on a new shelf, because a taller one can outgrow the page
    // on a shelf already begun. Earlier pages are not revisited for leftover room.
    if (pages_.empty() || shelfY_ + h > kPageSize) {
        pages_.push_back(std::make_shared<Texture2D>(PixelBuffer(kPageSize, kPageSize, Color32(255, 255, 255, 0))));
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    const int x = shelfX_, y = shelfY_;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return {static_cast<int>(pages_.size()) - 1, x, y};
}

}  // namespace engine
