/*
 * Scrolls by changing the content's anchored position, while edges and overshoot are measured as
 * boxes in the view's local space. UpdateBounds refreshes the two cached boxes, CalculateOffset
 * reads them to find how far the content is out of its edges, and SetContentAnchoredPosition
 * applies a move and refreshes them again. Drag handlers place the content straight from the
 * pointer; LateUpdate measures the speed during a drag, and afterwards springs or glides the
 * content with it. The boxes go stale when something else moves the content or the view, so
 * UpdateBounds must run before they are used.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiCast.h"

#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// At gives a reference to write through; ValueAt takes a copy, so it also accepts temporaries such
// as a box's Size().
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float ValueAt(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// How far a drag past the edge shows: less and less of it the further it goes, never more than the view's size.
float RubberDelta(float overStretching, float viewSize) {
    if (!(viewSize > 0)) return 0;
    // In a view 100 units wide, 100 units of overshoot show as about 35 and 1000 units as about
    // 85.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* view = viewport.Get()) return view;
    return AsRectTransform(&GetTransform());
}

void ScrollRect::UpdateBounds() const {
    RectTransform* view = ViewRect();
    if (view == nullptr) return;
    engine::Rect viewRect = view->Rect();
    viewBounds_ = {viewRect.min(), viewRect.max()};
    // Equal boxes give no offset, so a view without content counts as resting within its edges.
    if (!content) {
        contentBounds_ = viewBounds_;
        return;
    }
    std::array<Vector3, 4> corners;
    // Going through world space takes the content's scale and rotation into account; the box is
    // the upright one around the four transformed corners.
    content->GetWorldCorners(corners);
    const Matrix4x4& toView = view->WorldToLocal();
    // The box starts inside out, so the first corner sets both ends.
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 max = -min;
    for (const Vector3& c : corners) {
        Vector3 p = toView.MultiplyPoint3x4(c);
        min = Vector2::Min(min, {p.x, p.y});
        max = Vector2::Max(max, {p.x, p.y});
    }
    // Content smaller than the view fills it, placed by its pivot, so that it has nowhere to scroll.
    Vector2 size = max - min;
    Vector2 centre = (min + max) * 0.5f;
    Vector2 pivot = content->Pivot();
    Vector2 excess = viewBounds_.Size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (ValueAt(excess, axis) > 0) {
            // Take a view from 0 to 100 and content from 0 to 40, so the excess is 60 and the
            // centre 20. With pivot 0 the centre moves by 30 to 50 and the box becomes 0 to 100,
            // its low edge kept; with pivot 1 it becomes -60 to 40, its high edge kept.
            At(centre, axis) -= ValueAt(excess, axis) * (ValueAt(pivot, axis) - 0.5f);
            At(size, axis) = ValueAt(viewBounds_.Size(), axis);
        }
    }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// The result is the correction to add to the move. With a view from 0 to 100 and content from 0 to
// 300, a delta of 20 opens a gap of 20 at the low end and gives -20. UpdateBounds makes the
// content box at least as large as the view, so a gap opens at only one end of an axis. Gaps
// within 0.001 count as none, which keeps rounding noise from starting a spring.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset = Vector2::zero;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min + delta;
    Vector2 max = contentBounds_.max + delta;
    if (horizontal) {
        float maxOffset = viewBounds_.max.x - max.x;
        float minOffset = viewBounds_.min.x - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float maxOffset = viewBounds_.max.y - max.y;
        float minOffset = viewBounds_.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// Needs content to be set. An axis that is switched off keeps its present value, and an unchanged
// position skips both the setter and the new measurement.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    Vector2 current = content->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position.x != current.x || position.y != current.y) {
        content->AnchoredPosition(position);
        UpdateBounds();
    }
}

// ==== position ====

float ScrollRect::NormalizedOn(int axis) const {
    UpdateBounds();
    float contentSize = ValueAt(contentBounds_.Size(), axis);
    float viewSize = ValueAt(viewBounds_.Size(), axis);
    float contentMin = ValueAt(contentBounds_.min, axis);
    float viewMin = ValueAt(viewBounds_.min, axis);
    // Nothing is hidden here, so the division below would have zero for a divisor; the answer is
    // one end or the other.
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
        return viewMin > contentMin ? 1.0f : 0.0f;
    // With a view from 0 to 100 and content from -50 to 250, this is 50 / 200 = 0.25.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

float ScrollRect::HorizontalNormalizedPosition() const { return NormalizedOn(0); }
float ScrollRect::VerticalNormalizedPosition() const { return NormalizedOn(1); }
Vector2 ScrollRect::NormalizedPosition() const { return {NormalizedOn(0), NormalizedOn(1)}; }

void ScrollRect::NormalizedPosition(Vector2 value) {
    SetNormalized(value.x, 0);
    SetNormalized(value.y, 1);
}

// The inverse of NormalizedOn: for 200 hidden units, 0.25 puts the content's low edge 50 units
// below the view's. Values outside 0 to 1 are not clamped here, and NaN or infinity is ignored so
// that it never reaches the position.
void ScrollRect::SetNormalized(float value, int axis) {
    if (!content || !std::isfinite(value)) return;
    UpdateBounds();
    float hidden = ValueAt(contentBounds_.Size(), axis) - ValueAt(viewBounds_.Size(), axis);
    float wantedMin = ValueAt(viewBounds_.min, axis) - value * hidden;
    Vector2 position = content->AnchoredPosition();
    float moved = ValueAt(position, axis) + wantedMin - ValueAt(contentBounds_.min, axis);
    if (std::fabs(ValueAt(position, axis) - moved) > 0.01f) {
        At(position, axis) = moved;
        content->AnchoredPosition(position);
        // Otherwise the old glide would carry the content away from the place just set.
        At(velocity_, axis) = 0;
        UpdateBounds();
    }
}

// ==== pointer ====

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    // A press stops a running glide at once, before it is known whether a drag follows.
    if (eventData.button == PointerButton::Left) velocity_ = Vector2::zero;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* view = ViewRect();
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !content || view == nullptr) return;
    UpdateBounds();
    // From the press, not from where the drag threshold was crossed: the content follows the finger exactly.
    pointerStart_ = Vector2::zero;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.pressPosition,
                                                             eventData.pressEventCamera(), pointerStart_);
    contentStart_ = content->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* view = ViewRect();
    if (!dragging_ || eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !content || view == nullptr)
        return;
    Vector2 cursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position,
                                                                  eventData.pressEventCamera(), cursor))
        return;
    UpdateBounds();
    // Measured from the start of the drag rather than from the last event, so that rounding and
    // edge corrections do not add up while the pointer moves back and forth.
    Vector2 position = contentStart_ + (cursor - pointerStart_);
    Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    // The offset has just put the content exactly on its edge; the elastic case lets part of the
    // pull show again. Pulled 100 units past the low edge of a 100-unit view, the offset is -100,
    // and the content ends about 35 units past the edge.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.Size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    // The velocity stays as LateUpdate last measured it, which is what the glide starts from.
    if (eventData.button == PointerButton::Left) dragging_ = false;
}

// ==== per frame ====

void ScrollRect::OnEnable() {
    dragging_ = false;
    velocity_ = Vector2::zero;
    UpdateBounds();
    // Recording the present state keeps enabling alone from counting as a change in the next
    // LateUpdate.
    UpdatePrevious();
}

void ScrollRect::UpdatePrevious() {
    prevPosition_ = content ? content->AnchoredPosition() : Vector2::zero;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    UpdateBounds();
    float dt = float(Time::UnscaledDeltaTime());
    Vector2 offset = CalculateOffset(Vector2::zero);
    if (dt > 0 && !dragging_ && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Chosen per axis: one may spring back while the other still glides.
            if (movementType == MovementType::Elastic && ValueAt(offset, axis) != 0) {
                float speed = ValueAt(velocity_, axis);
                float smoothTime = elasticity > 0 ? elasticity : 0.0001f;
                float from = ValueAt(position, axis);
                At(position, axis) = Mathf::SmoothDamp(from, from + ValueAt(offset, axis), speed, smoothTime,
                                                       std::numeric_limits<float>::infinity(), dt);
                // Below one unit per second the speed drops to zero, so that the motion comes to
                // an end instead of creeping on.
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, axis) = speed;
            } else if (inertia) {
                float rate = decelerationRate > 0 && std::isfinite(decelerationRate) ? decelerationRate : 0.0f;
                // The power makes the slowdown independent of the frame rate: at a rate of 0.135,
                // a speed of 1000 falls to about 367 after half a second and to 135 after a whole
                // one, however the frames divide it.
                At(velocity_, axis) *= std::pow(rate, dt);
                if (std::fabs(ValueAt(velocity_, axis)) < 1) At(velocity_, axis) = 0;
                At(position, axis) += ValueAt(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        // Cuts a glide off at the edge, and also brings back content that was outside its edges
        // with no speed at all.
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - content->AnchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        Vector2 newVelocity = (content->AnchoredPosition() - prevPosition_) / dt;
        // Blending evens out uneven frames: at 0.02 seconds a frame, a fifth of the difference is
        // taken over. A pointer held still lets the speed fade, so a late release does not fling
        // the content.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
    }
    Vector2 position = content->AnchoredPosition();
    if (!(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) || position.x != prevPosition_.x ||
        position.y != prevPosition_.y) {
        // Comes after the speed measurement above, which needs the old position, and before the
        // event, so that a move made by a listener is noticed in the next frame.
        UpdatePrevious();
        onValueChanged.Raise(NormalizedPosition());
    }
}

}  // namespace engine
