/*
 * Keeps width_ and height_ equal to the buffer's size whenever pixels_ is set as a whole, and
 * counts a replacement as a new version.
 */
#include "engine/render/Texture2D.h"

namespace engine {

Texture2D::Texture2D(int width, int height) : Texture2D(PixelBuffer(width, height)) {}

Texture2D::Texture2D(PixelBuffer pixels) : pixels_(std::move(pixels)) {
    width_ = pixels_.width;
    height_ = pixels_.height;
}

void Texture2D::SetPixels(PixelBuffer pixels) {
    pixels_ = std::move(pixels);
    width_ = pixels_.width;
    height_ = pixels_.height;
    ++version_;
}

}  // namespace engine
