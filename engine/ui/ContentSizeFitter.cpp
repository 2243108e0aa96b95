#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"

namespace engine {

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rect = AsRectTransform(&GetTransform());
    if (rect == nullptr) return;
    LayoutSizes sizes = LayoutUtility::GetSizes(*rect, axis);
    float size = mode == FitMode::MinSize ? sizes.min : sizes.preferred;
    RectAxis which = axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical;
    engine::Rect current = rect->Rect();
    if ((axis == 0 ? current.width : current.height) != size) rect->SetSizeWithCurrentAnchors(which, size);
}

}  // namespace engine
