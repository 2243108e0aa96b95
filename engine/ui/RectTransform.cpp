/*
 * Derives a rectangle and its local position from anchors, pivot, anchoredPosition, sizeDelta and
 * the parent's rectangle. Getters settle first, which brings the ancestors up to date and then
 * this rectangle; setters settle, change their fields and apply the result downwards.
 * layoutPosition remembers the x and y last laid out, so a differing local position reveals a move
 * made through the plain Transform.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiCast.h"

namespace engine {

namespace {

// The point of the parent's rectangle that anchoredPosition is measured from.
Vector2 AnchorReference(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
    // The pivot picks a point between the anchors: anchors 0.25 and 0.75 with pivot 0 give 0.25,
    // which is x = -50 in a parent running from -100 to 100.
    Vector2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return parent.min() + parent.size() * anchor;
}

int AxisIndex(RectAxis axis) { return axis == RectAxis::Horizontal ? 0 : 1; }
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float ValueAt(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

// ==== layout of one rectangle ====

RectTransform* RectTransform::ParentRect() const { return AsRectTransform(Parent().Get()); }

// Returns whether the rectangle itself changed. A mere move returns false, since children are laid
// out from the rectangle alone and follow the transform.
bool RectTransform::ApplySelf() {
    Ref<Transform> parent = Parent();
    const RectTransform* parentRect = driven_ ? nullptr : AsRectTransform(parent.Get());
    engine::Rect basisNow = parentRect ? parentRect->rect_ : engine::Rect::zero;
    Vector3 local = Transform::LocalPosition();
    if (local.x != layoutPosition.x || local.y != layoutPosition.y) {
        // Moved through the plain Transform API: take the move over into anchoredPosition. The move was made in
        // the parent it is under now; a rectangle laid out there before has that parent's rectangle cached, a
        // newly adopted one takes the parent's current one.
        engine::Rect basis = parentSeen_ == parent ? parentRect_ : basisNow;
        anchoredPosition = Vector2(local.x, local.y) - AnchorReference(basis, anchorMin, anchorMax, pivot);
        layoutPosition = {local.x, local.y};
    }
    // Replaced only after the step above, which may need the rectangle the move was made in.
    parentRect_ = basisNow;
    if (!(parentSeen_ == parent)) parentSeen_ = parent;
    settledStamp_ = passStamp_;
    // Stretched from 0 to 1 in a parent 200 wide, a sizeDelta of -20 gives 180; with pivot 0.5 the
    // rectangle then runs from -90 to 90 about its own origin.
    Vector2 size = basisNow.size() * (anchorMax - anchorMin) + sizeDelta;
    engine::Rect rect(-(pivot * size), size);
    Vector2 xy = AnchorReference(basisNow, anchorMin, anchorMax, pivot) + anchoredPosition;
    if (local.x != xy.x || local.y != xy.y) Transform::LocalPosition({xy.x, xy.y, local.z});
    layoutPosition = xy;
    bool changed = !(rect == rect_);
    rect_ = rect;
    return changed;
}

// Changes made during a layout pass do not mark the canvas dirty again.
void RectTransform::ApplyChange() {
    if (passStamp_ == 0) Canvas::MarkLayoutDirty(*this);
    ApplyTree();
}

// The descent stops at a rectangle that comes out the same, as nothing below it would get a new
// basis.
void RectTransform::ApplyTree() {
    if (ApplySelf()) ApplyChildren();
}

void RectTransform::ApplyChildren() {
    // Only direct children are laid out in this rectangle; one below a plain transform has no parent rectangle.
    std::size_t count = ChildCount();
    for (std::size_t i = 0; i < count; ++i)
        if (RectTransform* child = AsRectTransform(Child(i).Get())) child->ApplyTree();
}

void RectTransform::Settle() const {
    // Inside a layout pass nothing but the pass moves rectangles, so one settled in it stays settled.
    if (passStamp_ != 0 && settledStamp_ == passStamp_) return;
    // NOTE: const for the getters; what changes is derived state the getters report, never what was set.
    auto* self = const_cast<RectTransform*>(this);
    // The parent goes first because ApplySelf reads its rect_ directly. The climb ends at a plain
    // transform or the root.
    if (RectTransform* parent = self->ParentRect()) parent->Settle();
    if (self->ApplySelf()) self->ApplyChildren();
}

// Visits children even where the rectangle is unchanged, so a child moved through the plain
// Transform is picked up too; ApplyTree alone would stop above it.
void RectTransform::ForceUpdateRectTransforms() {
    Settle();
    std::size_t count = ChildCount();
    for (std::size_t i = 0; i < count; ++i)
        if (RectTransform* child = AsRectTransform(Child(i).Get())) child->ForceUpdateRectTransforms();
}

// The move itself is turned into anchoredPosition by the next ApplySelf.
void RectTransform::Moved() {
    if (passStamp_ == 0) Canvas::MarkLayoutDirty(*this);
}

bool RectTransform::Drive(Vector2 size, Vector3 localPosition, Quaternion localRotation, Vector3 localScale) {
    // Compared before the fields are overwritten below.
    bool changed = !driven_ || !(sizeDelta == size) || !(anchorMin == Vector2::zero) || !(anchorMax == Vector2::zero);
    // From here ApplySelf ignores the parent: its basis is zero, so sizeDelta is the full size and
    // anchoredPosition the local position. A size of 800 by 600 spans -400 to 400 and -300 to 300.
    driven_ = true;
    anchorMin = Vector2::zero;
    anchorMax = Vector2::zero;
    pivot = {0.5f, 0.5f};
    sizeDelta = size;
    anchoredPosition = {localPosition.x, localPosition.y};
    // Written only when they differ, so that a still canvas does not mark its whole tree stale every frame.
    Quaternion r = LocalRotation();
    if (r.x != localRotation.x || r.y != localRotation.y || r.z != localRotation.z || r.w != localRotation.w) {
        LocalRotation(localRotation);
        changed = true;
    }
    Vector3 s = LocalScale();
    if (s.x != localScale.x || s.y != localScale.y || s.z != localScale.z) {
        LocalScale(localScale);
        changed = true;
    }
    Vector3 p = Transform::LocalPosition();
    if (p.x != localPosition.x || p.y != localPosition.y || p.z != localPosition.z) {
        Transform::LocalPosition(localPosition);
        changed = true;
    }
    layoutPosition = {localPosition.x, localPosition.y};
    // Not ApplyChange: the canvas is not marked dirty here, and the caller learns of a change from
    // the result.
    ApplyTree();
    return changed;
}

// ==== anchors, pivot, size ====

Vector2 RectTransform::AnchorMin() const {
    Settle();
    return anchorMin;
}

void RectTransform::AnchorMin(Vector2 value) {
    // Settling before the write matters in every setter: a pending Transform move has to be
    // converted with the old values. Left pending, it would be measured against the new anchors by
    // ApplyChange.
    Settle();
    anchorMin = value;
    ApplyChange();
}

Vector2 RectTransform::AnchorMax() const {
    Settle();
    return anchorMax;
}

void RectTransform::AnchorMax(Vector2 value) {
    Settle();
    anchorMax = value;
    ApplyChange();
}

Vector2 RectTransform::Pivot() const {
    Settle();
    return pivot;
}

void RectTransform::Pivot(Vector2 value) {
    Settle();
    // anchoredPosition stays, so the rectangle shifts: 100 wide with its anchors together, going
    // from pivot 0.5 to 0 moves its span from -50..50 to 0..100 about the same point.
    pivot = value;
    ApplyChange();
}

Vector2 RectTransform::AnchoredPosition() const {
    Settle();
    return anchoredPosition;
}

void RectTransform::AnchoredPosition(Vector2 value) {
    // Without this, ApplySelf would find a pending Transform move and overwrite the new value with
    // it.
    Settle();
    anchoredPosition = value;
    ApplyChange();
}

Vector3 RectTransform::AnchoredPosition3D() const {
    Settle();
    return {anchoredPosition.x, anchoredPosition.y, Transform::LocalPosition().z};
}

void RectTransform::AnchoredPosition3D(Vector3 value) {
    LocalZ(value.z);
    AnchoredPosition({value.x, value.y});
}

Vector2 RectTransform::SizeDelta() const {
    Settle();
    return sizeDelta;
}

void RectTransform::SizeDelta(Vector2 value) {
    Settle();
    sizeDelta = value;
    ApplyChange();
}

void RectTransform::LocalZ(float z) {
    Vector3 local = Transform::LocalPosition();
    // x and y go back as read, so a pending move in them is still there to be taken over.
    if (local.z != z) Transform::LocalPosition({local.x, local.y, z});
}

// ==== offsets ====

Vector2 RectTransform::OffsetMin() const {
    Settle();
    // Stretched from 0 to 1 with sizeDelta -30, anchoredPosition 5 and pivot 0.5, this is 5 + 15 =
    // 20: the left edge lies 20 inside the parent's.
    return anchoredPosition - sizeDelta * pivot;
}

void RectTransform::OffsetMin(Vector2 value) {
    Settle();
    Vector2 offset = value - (anchoredPosition - sizeDelta * pivot);
    sizeDelta -= offset;
    // Keeps OffsetMax where it was. Raising 20 to 40 in that example turns sizeDelta into -50 and
    // anchoredPosition into 15, and OffsetMax is still -10.
    anchoredPosition += offset * (Vector2::one - pivot);
    ApplyChange();
}

Vector2 RectTransform::OffsetMax() const {
    Settle();
    return anchoredPosition + sizeDelta * (Vector2::one - pivot);
}

void RectTransform::OffsetMax(Vector2 value) {
    Settle();
    Vector2 offset = value - (anchoredPosition + sizeDelta * (Vector2::one - pivot));
    sizeDelta += offset;
    // The mirror case: moving by the pivot's share of the growth leaves OffsetMin in place.
    anchoredPosition += offset * pivot;
    ApplyChange();
}

// ==== placing in one step ====

void RectTransform::Place(Vector2 newAnchorMin, Vector2 newAnchorMax, Vector2 newAnchoredPosition,
                          Vector2 newSizeDelta) {
    Settle();
    anchorMin = newAnchorMin;
    anchorMax = newAnchorMax;
    anchoredPosition = newAnchoredPosition;
    sizeDelta = newSizeDelta;
    // One relayout for all four values, with no intermediate rectangle reaching the children.
    ApplyChange();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    Settle();
    int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    At(anchorMin, axis) = anchor;
    At(anchorMax, axis) = anchor;
    At(sizeDelta, axis) = size;
    float p = ValueAt(pivot, axis);
    // The pivot's distance from the edge, negative when measured from the far end: inset 10, size
    // 30 and pivot 0.5 from the top give -10 - 15 = -25.
    At(anchoredPosition, axis) = fromEnd ? -inset - size * (1.0f - p) : inset + size * p;
    ApplyChange();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    Settle();
    int i = AxisIndex(axis);
    float parentSize = ValueAt(parentRect_.size(), i);
    // Takes off what the anchors already span: for size 150 in a parent 200 wide, anchors 0.25 and
    // 0.75 cover 100, so sizeDelta becomes 50.
    At(sizeDelta, i) = size - parentSize * (ValueAt(anchorMax, i) - ValueAt(anchorMin, i));
    ApplyChange();
}

// ==== the rectangle ====

Rect RectTransform::Rect() const {
    Settle();
    return rect_;
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
    Settle();
    float x0 = rect_.xMin(), y0 = rect_.yMin(), x1 = rect_.xMax(), y1 = rect_.yMax();
    // Order: bottom left, top left, top right, bottom right.
    corners = {Vector3{x0, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}, Vector3{x1, y0, 0}};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    // Settles as well, so the matrix read next includes the laid out position.
    GetLocalCorners(corners);
    const Matrix4x4& toWorld = LocalToWorld();
    for (Vector3& c : corners) c = toWorld.MultiplyPoint3x4(c);
}

Vector3 RectTransform::WorldCenter() const {
    Settle();
    // The rectangle's middle, which is the transform's origin only when the pivot is central.
    Vector2 c = rect_.center();
    return LocalToWorld().MultiplyPoint3x4({c.x, c.y, 0});
}

}  // namespace engine
