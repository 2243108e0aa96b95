#include "engine/render/Texture2D.h"

namespace engine {

Texture2D::Texture2D(int width, int height) : pixels_(width, height) {}

void Texture2D::SetPixels(PixelBuffer pixels) {
    pixels_ = std::move(pixels);
    ++version_;
}

}  // namespace engine
