#pragma once

#include "engine/render/PixelBuffer.h"
#include "engine/ui/Texture.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// How a texture is sampled between its pixels.
enum class FilterMode : std::uint8_t { Point, Bilinear };
BOOST_DESCRIBE_ENUM(FilterMode, Point, Bilinear)
// What lies outside the 0..1 texture coordinates.
enum class WrapMode : std::uint8_t { Repeat, Clamp };
BOOST_DESCRIBE_ENUM(WrapMode, Repeat, Clamp)

// A picture for materials, images and sprites: pixels in memory that the renderer uploads when it first draws
// them (and again after Apply). Shared through std::shared_ptr (it must be made by one: the renderer finds its
// owners through shared_from_this); the renderer frees its copy once the last owner lets go.
class Texture2D : public Texture, public std::enable_shared_from_this<Texture2D> {
public:
    Texture2D() = default;
    // InvalidArgument for a negative size.
    Texture2D(int width, int height);
    explicit Texture2D(PixelBuffer pixels);

    // --- pixels (row 0 at the bottom) ---
    const PixelBuffer& Pixels() const { return pixels_; }
    // The pixels to change in place (a video writes each frame here); keep the size, and call Apply to have the
    // change drawn.
    PixelBuffer& EditPixels() { return pixels_; }
    // IndexOutOfRange outside the texture. Call Apply to have the change drawn.
    void SetPixel(int x, int y, Color32 colour) { pixels_.At(x, y) = colour; }
    Color32 GetPixel(int x, int y) const { return pixels_.At(x, y); }
    // Replaces the pixels (and so the size).
    void SetPixels(PixelBuffer pixels);
    // Marks the pixels changed, so the renderer uploads them again.
    void Apply() { ++version_; }
    std::uint64_t Version() const { return version_; }

    // --- sampling ---
    FilterMode Filter() const { return filter_; }
    void Filter(FilterMode mode) {
        filter_ = mode;
        ++version_;
    }
    WrapMode Wrap() const { return wrap_; }
    void Wrap(WrapMode mode) {
        wrap_ = mode;
        ++version_;
    }

private:
    friend class TextureLoader;

    PixelBuffer pixels_;
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Clamp;
    std::uint64_t version_ = 0;
};

}  // namespace engine
