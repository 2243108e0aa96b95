#pragma once

#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

#include <boost/describe.hpp>

#include <cstdint>

namespace engine {

enum class Transition : std::uint8_t {
    None,       // the look never changes
    ColorTint,  // targetGraphic is tinted by the state
};
BOOST_DESCRIBE_ENUM(Transition, None, ColorTint)

// Tints of a colour transition, one per state.
struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    Color disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 0.5f};
    float colorMultiplier = 1;
};
BOOST_DESCRIBE_STRUCT(ColorBlock, (), (normalColor, pressedColor, disabledColor, colorMultiplier))

// Base of the controls a player uses (Button, Slider): an interactable switch, the canvas groups above it that may
// switch interaction off, and a colour tint of targetGraphic for the states normal, pressed (held down by a
// pointer) and disabled. The tint changes at once.
class Selectable : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // none: no tint

    bool Interactable() const { return interactable; }
    void Interactable(bool value);
    // Its own switch, and every canvas group above it allows interaction.
    bool IsInteractable() const;
    // Held down by a left-button pointer.
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    // Tints targetGraphic for the current state (canvas groups call it when their switch changes).
    void RefreshTransition();

protected:
    Selectable() : UIBehaviour(UiPart::Other) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    // NOTE: private and described as public, so that templates set it and code goes through the setter.
    bool interactable = true;
    bool pressed_ = false;

    BOOST_DESCRIBE_CLASS(Selectable, (UIBehaviour), (transition, colors, targetGraphic, interactable), (), ())
};

ENGINE_TYPE_NAME(ColorBlock, "Engine.ColorBlock")
ENGINE_TYPE_NAME(Selectable, "Engine.Selectable")

}  // namespace engine
