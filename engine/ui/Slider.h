#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <boost/describe.hpp>

#include <cstdint>

namespace engine {

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
BOOST_DESCRIBE_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

// A value between minValue and maxValue shown as a fill (and a handle), set from code or by pressing and dragging
// along it. The fill rectangle spans its parent up to the value (or, when its object carries a filled Image, keeps
// its anchors and sets the image's fill amount); the handle sits at the value.
// - Value changes clamp to the range, round when wholeNumbers, and raise onValueChanged (a plain event, see
//   Button) with the new value when it changed.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Slider() = default;

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    Event<float> onValueChanged;

    // --- value ---
    float Value() const;
    void Value(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as 0..1 of the range (0 for an empty range).
    float NormalizedValue() const;
    void NormalizedValue(float value);

    // --- range; a change re-clamps the value ---
    float MinValue() const { return minValue; }
    void MinValue(float value);
    float MaxValue() const { return maxValue; }
    void MaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers; }
    void WholeNumbers(bool value);

    // --- pointer ---
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    // The value follows the pointer from the first move: no drag threshold.
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    // Places the fill and the handle for the current value.
    void UpdateVisuals();

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    bool Reversed() const;
    int Axis() const;
    // The value at the pointer's position along the fill (or handle) area.
    void UpdateDrag(const PointerEventData& eventData);

    // NOTE: private and described as public, so that templates set them and code goes through the setters.
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;

    BOOST_DESCRIBE_CLASS(Slider, (Selectable),
                         (fillRect, handleRect, direction, minValue, maxValue, wholeNumbers, value), (), ())
};

ENGINE_TYPE_NAME(Slider, "Engine.Slider")

}  // namespace engine
