/*
 * Slides the panel out and then lets the base class hide it, or hides it at once without a sliding
 * part.
 */
#include "game/screens/panels/AnimePanel.h"

#include "game/screens/home/UIFunctionRealization.h"

namespace Orvane::UI {

void AnimePanel::HideSelf() {
    if (!panelAni) {
        ::UIPanelBase::HideSelf();
        return;
    }
    engine::Ref<AnimePanel> self(*this);
    UIFunctionRealization::PanelOpenAnimator(
        panelAni, false,
        [self] {
            // Cleared even when the panel is gone.
            UIFunctionRealization::isPanelCloseAnimatorBlock = false;
            if (self) self->::UIPanelBase::HideSelf();
        },
        false);
}

}  // namespace Orvane::UI
