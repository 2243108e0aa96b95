/*
 * Answers what one object asks of a layout along an axis, by polling its enabled UI components and
 * taking the largest min, preferred and flexible separately. Layout groups compute their figures
 * from their children, graphics report their own, and other parts are passed over.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"

#include <algorithm>

namespace engine {

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, int axis) {
    LayoutSizes sizes;
    const SceneObject& object = rect.Owner();
    std::size_t count = object.ComponentCount();
    for (std::size_t i = 1; i < count; ++i) {  // 0 is the transform
        UIBehaviour* ui = AsUiBehaviour(object.ComponentAt(i).Get());
        if (ui == nullptr || !ui->IsActiveAndEnabled()) continue;
        LayoutSizes own;
        if (ui->Part() == UiPart::LayoutController) {
            const LayoutGroup* group = static_cast<LayoutController*>(ui)->AsLayoutGroup();
            if (group == nullptr) continue;  // a size fitter asks for nothing itself
            own = group->CalculateLayoutInput(axis);
        } else if (ui->Part() == UiPart::Graphic) {
            auto* graphic = static_cast<Graphic*>(ui);
            CanvasWalk::NoteSizesRead(*graphic);
            Vector2 min = graphic->MinSize();
            Vector2 preferred = graphic->PreferredSize();
            own = {axis == 0 ? min.x : min.y, axis == 0 ? preferred.x : preferred.y, 0};
        } else {
            continue;
        }
        // Each figure is maximised on its own, so min may come from one component and preferred
        // from another.
        sizes.min = std::max(sizes.min, own.min);
        sizes.preferred = std::max(sizes.preferred, own.preferred);
        sizes.flexible = std::max(sizes.flexible, own.flexible);
    }
    // A min of 120 from one component and a largest preferred of 100 would leave preferred below
    // min; it becomes 120 here.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

}  // namespace engine
