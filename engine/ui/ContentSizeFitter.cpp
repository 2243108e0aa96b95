/*
 * Resizes a rectangle, one axis at a time, to the minimum or preferred size LayoutUtility measures
 * for it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"

namespace engine {

std::optional<float> ContentSizeFitter::FittedSize(int axis) const {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return std::nullopt;
    const RectTransform* rect = AsRectTransform(&GetTransform());
    if (rect == nullptr) return std::nullopt;
    LayoutSizes sizes = LayoutUtility::GetSizes(*rect, axis);
    return mode == FitMode::MinSize ? sizes.min : sizes.preferred;
}

void ContentSizeFitter::Fit(int axis) {
    std::optional<float> fitted = FittedSize(axis);
    // Past this check the transform is a RectTransform, since FittedSize gives nothing for any
    // other, so rect needs no null test.
    if (!fitted) return;
    RectTransform* rect = AsRectTransform(&GetTransform());
    float size = *fitted;
    RectAxis which = axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical;
    engine::Rect current = rect->Rect();
    // A size that already matches is not set again.
    if ((axis == 0 ? current.width : current.height) != size) rect->SetSizeWithCurrentAnchors(which, size);
}

}  // namespace engine
