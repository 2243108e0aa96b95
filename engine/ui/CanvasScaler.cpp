#include "engine/ui/CanvasScaler.h"

#include "engine/core/math/Mathf.h"

#include <cmath>

namespace engine {

namespace {

bool Positive(float v) { return std::isfinite(v) && v > 0; }

}  // namespace

float CanvasScaler::Factor(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return Positive(scaleFactor) ? scaleFactor : 1.0f;
    if (!Positive(screenSize.x) || !Positive(screenSize.y) || !Positive(referenceResolution.x) ||
        !Positive(referenceResolution.y))
        return 1.0f;
    // Blending in log space keeps the result symmetric: a screen twice as wide and half as high as the reference
    // scales by 1 at match 0.5.
    float logWidth = std::log2(screenSize.x / referenceResolution.x);
    float logHeight = std::log2(screenSize.y / referenceResolution.y);
    float match = std::isfinite(matchWidthOrHeight) ? Mathf::Clamp01(matchWidthOrHeight) : 0.0f;
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match));
}

}  // namespace engine
