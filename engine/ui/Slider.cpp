/*
 * Holds a number within a range and shows it by moving the anchors of a fill and a handle. Setters
 * and pointer input end in Set, which clamps, redraws and then raises the event. A press or drag
 * is turned into a 0..1 position along the parent area, mapped onto the range and passed down that
 * same path. Enabling the component clamps the stored value directly, without an event.
 */
#include "engine/ui/Slider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine {

namespace {

// Returns a reference, so callers can assign to the chosen axis of an anchor: 0 is x, anything
// else y.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

// ==== value ====

float Slider::ClampValue(float v) const {
    // NaN and infinities become minValue here; a NaN let through would never equal the stored
    // value, so Set would raise the event every time.
    if (!std::isfinite(v)) v = minValue;
    // Ordering the bounds lets a range with minValue above maxValue clamp as well.
    float low = std::fmin(minValue, maxValue);
    float high = std::fmax(minValue, maxValue);
    v = Mathf::Clamp(v, low, high);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::Value() const { return wholeNumbers ? std::round(value) : value; }

void Slider::Set(float v, bool notify) {
    float next = ClampValue(v);
    // An unchanged result skips both the redraw and the event, which is why the range setters
    // redraw for themselves.
    if (next == value) return;
    value = next;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(next);
}

float Slider::NormalizedValue() const {
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    // A descending range works too: from 10 to 0, the value 4 gives (4 - 10) / (0 - 10) = 0.6.
    return Mathf::Clamp01((Value() - minValue) / (maxValue - minValue));
}

void Slider::NormalizedValue(float v) { Value(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(v))); }

void Slider::MinValue(float v) {
    if (minValue == v) return;
    minValue = v;
    Set(value, true);
    UpdateVisuals();
}

void Slider::MaxValue(float v) {
    if (maxValue == v) return;
    maxValue = v;
    Set(value, true);
    // Needed even when the value survives the clamp, because its place moves: 5 in 0..10 sits at
    // 0.5, but at 0.25 once the maximum is 20.
    UpdateVisuals();
}

void Slider::WholeNumbers(bool v) {
    if (wholeNumbers == v) return;
    wholeNumbers = v;
    Set(value, true);
    UpdateVisuals();
}

// ==== visuals ====

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    int axis = Axis();
    if (fillRect) {
        Vector2 anchorMin = Vector2::zero;
        Vector2 anchorMax = Vector2::one;
        Ref<Image> image = fillRect->GetComponent<Image>();
        if (image && image->type == ImageType::Filled) {
            image->fillAmount = n;
        } else if (Reversed()) {
            // At n = 0.3 a reversed fill spans 0.7 to 1 on its axis, growing from the far end.
            At(anchorMin, axis) = 1 - n;
        } else {
            At(anchorMax, axis) = n;
        }
        fillRect->AnchorMin(anchorMin);
        fillRect->AnchorMax(anchorMax);
    }
    if (handleRect) {
        Vector2 anchorMin = Vector2::zero;
        Vector2 anchorMax = Vector2::one;
        // Both anchors meet at one point on the slider's axis, while the other axis keeps its full
        // 0..1 stretch.
        At(anchorMin, axis) = At(anchorMax, axis) = Reversed() ? 1 - n : n;
        handleRect->AnchorMin(anchorMin);
        handleRect->AnchorMax(anchorMax);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Fields filled in through reflection bypass the setters, so the value is brought into range
    // here.
    value = ClampValue(value);
    UpdateVisuals();
}

// ==== pointer ====

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The handle's parent is preferred as the track; the fill's parent serves when there is no
    // handle or it has no such parent.
    Ref<RectTransform> area = handleRect ? RefCast<RectTransform>(handleRect->Parent()) : Ref<RectTransform>();
    if (!area && fillRect) area = RefCast<RectTransform>(fillRect->Parent());
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position,
                                                                  eventData.pressEventCamera(), local))
        return;
    engine::Rect rect = area->Rect();
    int axis = Axis();
    float size = axis == 0 ? rect.width : rect.height;
    // Written as a negation so that a NaN size is refused along with zero and negative ones.
    if (!(size > 0)) return;
    // Measured from the rect's lower edge on the axis: with rect.x = -50, width 100 and local.x =
    // 25, the result is 0.75.
    float n = Mathf::Clamp01(((axis == 0 ? local.x - rect.x : local.y - rect.y)) / size);
    // Mirrors the 1 - n of UpdateVisuals, so the handle lands under the pointer in reversed
    // directions.
    NormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace engine
