/*
 * Turns presses, enabling and the interactable switch into one tint of the target graphic. The
 * handlers update the state first and then call RefreshTransition, which works the colour out
 * afresh, so the order of earlier events does not matter.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Selectable::Interactable(bool value) {
    if (interactable == value) return;
    interactable = value;
    // Dropped here so that switching it on again does not show an old press.
    if (!value) pressed_ = false;
    RefreshTransition();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(Owner()); }

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    pressed_ = true;
    RefreshTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    pressed_ = false;
    RefreshTransition();
}

void Selectable::RefreshTransition() {
    if (transition != Transition::ColorTint || !targetGraphic) return;
    Color state = colors.normalColor;
    if (!IsActiveAndEnabled()) {
        targetGraphic->Tint(Color::white);
        return;
    }
    // Disabled comes before pressed, because a canvas group can forbid interaction while pressed_
    // is still set.
    if (!IsInteractable())
        state = colors.disabledColor;
    else if (pressed_)
        state = colors.pressedColor;
    targetGraphic->Tint(state * colors.colorMultiplier);
}

void Selectable::OnEnable() { RefreshTransition(); }

void Selectable::OnDisable() {
    pressed_ = false;
    RefreshTransition();
}

}  // namespace engine
