/*
 * Checks both dimensions before storing either, so a rejected size throws and leaves the previous
 * one intact.
 */
#include "engine/ui/UiScreen.h"

#include "engine/base/Failure.h"

#include <fmt/format.h>

namespace engine {

void UiScreen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0)
        throw InvalidArgument(fmt::format("ui: screen size [{} x {}] is not positive", width, height));
    width_ = width;
    height_ = height;
}

}  // namespace engine
