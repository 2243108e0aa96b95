/*
 * Checks the size and depth asked for a render texture and records them, making no pixels here.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Failure.h"

#include <fmt/format.h>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits) : depthBits_(depthBits) {
    if (width < 1 || height < 1 || width > 8192 || height > 8192)
        throw InvalidArgument(fmt::format("render texture: size [{} x {}] is not 1 to 8192 a side", width, height));
    if (depthBits != 0 && depthBits != 16 && depthBits != 24)
        throw InvalidArgument(fmt::format("render texture: depth of [{}] bits is not 0, 16 or 24", depthBits));
    // These members are inherited, so they can not be set in the initializer list.
    width_ = width;
    height_ = height;
}

}  // namespace engine
