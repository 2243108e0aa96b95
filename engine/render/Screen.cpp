/*
 * Stores the screen size after checking both sides, so a refused size leaves the old one in place.
 */
#include "engine/render/Screen.h"

#include "engine/core/Failure.h"

#include <fmt/format.h>

namespace engine {

void Screen::Size(int width, int height) {
    if (width < 1 || height < 1) throw InvalidArgument(fmt::format("screen: size [{} x {}] is empty", width, height));
    width_ = width;
    height_ = height;
}

}  // namespace engine
