#pragma once

#include "engine/render/PixelBuffer.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// How a texture is sampled between its pixels.
enum class FilterMode : std::uint8_t { Point, Bilinear };
BOOST_DESCRIBE_ENUM(FilterMode, Point, Bilinear)
// What lies outside the 0..1 texture coordinates.
enum class WrapMode : std::uint8_t { Repeat, Clamp };
BOOST_DESCRIBE_ENUM(WrapMode, Repeat, Clamp)

// A picture for materials, images and sprites: pixels in memory that the renderer uploads when it first draws
// them (and again after Apply). Shared through std::shared_ptr; the renderer frees its copy once the last owner
// lets go.
class Texture {
public:
    Texture() = default;
    // InvalidArgument for a negative size.
    Texture(int width, int height);
    explicit Texture(PixelBuffer pixels) : pixels_(std::move(pixels)) {}
    virtual ~Texture() = default;

    // --- size, in pixels ---
    virtual int Width() const { return pixels_.width; }
    virtual int Height() const { return pixels_.height; }

    // --- pixels (row 0 at the bottom) ---
    const PixelBuffer& Pixels() const { return pixels_; }
    // IndexOutOfRange outside the texture. Call Apply to have the change drawn.
    void SetPixel(int x, int y, Color32 colour) { pixels_.At(x, y) = colour; }
    Color32 GetPixel(int x, int y) const { return pixels_.At(x, y); }
    void SetPixels(PixelBuffer pixels);
    // Marks the pixels changed, so the renderer uploads them again.
    void Apply() { ++version_; }
    std::uint64_t Version() const { return version_; }

    // --- sampling ---
    FilterMode Filter() const { return filter_; }
    void Filter(FilterMode mode) { filter_ = mode; ++version_; }
    WrapMode Wrap() const { return wrap_; }
    void Wrap(WrapMode mode) { wrap_ = mode; ++version_; }

    // The resource path it was loaded from, or "" for one made in code.
    const std::string& Path() const { return path_; }

private:
    friend class TextureLoader;

    PixelBuffer pixels_;
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Clamp;
    std::string path_;
    std::uint64_t version_ = 0;
};

// A texture that cameras draw into: its pixels live with the renderer only (Pixels() stays empty), and
// Renderer::ReadTexture reads them back.
class RenderTexture final : public Texture {
public:
    // InvalidArgument unless both sides are 1 to 8192 and depthBits is 0, 16 or 24.
    RenderTexture(int width, int height, int depthBits = 24);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int DepthBits() const { return depthBits_; }

private:
    int width_;
    int height_;
    int depthBits_;
};

// Loads textures from PNG files under the assets root by resource path without extension ("Image/Icons/coin"
// reads assets/Image/Icons/coin.png) and keeps them for the run, one texture per path.
// - Paths stay inside the root: absolute paths, "..", ".", empty segments, backslashes and NUL give none with an
//   error in the log. A missing file gives none without a log entry (callers that need it say so); a file that is
//   no PNG gives none with an error.
// - Main thread only.
class TextureLoader {
public:
    // The process-wide loader, rooted at the build's assets directory.
    static TextureLoader& Global();

    explicit TextureLoader(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }
    // Changes the root and forgets what was loaded (tests point it at their own assets).
    void Root(std::filesystem::path root);

    // The texture of path, loaded on first use; none as described above.
    std::shared_ptr<Texture> Load(std::string_view path);
    // Forgets every loaded texture (owners keep theirs).
    void Clear() { cache_.clear(); }

private:
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache_;
};

// True when path is a resource path that stays inside the assets root (see TextureLoader); why not in reason.
bool IsSafeResourcePath(std::string_view path, std::string* reason = nullptr);

}  // namespace engine
