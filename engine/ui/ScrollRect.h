#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

#include <boost/describe.hpp>

#include <cstdint>

namespace engine {

enum class MovementType : std::uint8_t {
    Unrestricted,  // the content may leave the view
    Elastic,       // it may be pulled past its edges and springs back
    Clamped,       // it stays within its edges
};
BOOST_DESCRIBE_ENUM(MovementType, Unrestricted, Elastic, Clamped)

// A view onto content larger than it: dragging moves the content (a child of the viewport) inside the viewport,
// which a RectMask2D or Mask on it clips. After a drag the content glides on (inertia) and, when elastic, springs
// back inside its edges. Buttons inside it still take taps; a drag that starts on one moves the view instead and
// cancels the button's click.
// - Positions are read in the viewport's space; the content's own anchored position is what moves.
// - onValueChanged (a plain event) gets the normalized position whenever the content or the view moved.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    ScrollRect() : UIBehaviour(UiPart::Other) {}

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // the share of the glide speed left after a second
    Event<Vector2> onValueChanged;

    // --- position: 0 is the left (bottom) end of the content in view, 1 the right (top) end ---
    Vector2 NormalizedPosition() const;
    void NormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition() const;
    void HorizontalNormalizedPosition(float value) { SetNormalized(value, 0); }
    float VerticalNormalizedPosition() const;
    void VerticalNormalizedPosition(float value) { SetNormalized(value, 1); }
    // Units per second of the glide.
    Vector2 Velocity() const { return velocity_; }
    void Velocity(Vector2 value) { velocity_ = value; }
    void StopMovement() { velocity_ = Vector2::zero; }

    // --- pointer ---
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Box {
        Vector2 min;
        Vector2 max;
        Vector2 Size() const { return max - min; }
        friend bool operator==(const Box& a, const Box& b) = default;
    };

    RectTransform* ViewRect() const;
    void UpdateBounds() const;
    // How far the content must move to be back within its edges after moving by delta.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    float NormalizedOn(int axis) const;
    void SetNormalized(float value, int axis);
    void UpdatePrevious();

    mutable Box viewBounds_{};
    mutable Box contentBounds_{};
    Box prevViewBounds_{};
    Box prevContentBounds_{};
    Vector2 prevPosition_{};
    Vector2 velocity_{};
    Vector2 pointerStart_{};
    Vector2 contentStart_{};
    bool dragging_ = false;

    BOOST_DESCRIBE_CLASS(ScrollRect, (UIBehaviour),
                         (content, viewport, horizontal, vertical, movementType, elasticity, inertia, decelerationRate),
                         (), ())
};

ENGINE_TYPE_NAME(ScrollRect, "Engine.ScrollRect")

}  // namespace engine
