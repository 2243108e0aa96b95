#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <array>
#include <cstdint>

namespace engine {

// An edge of the parent's rectangle, for SetInsetAndSizeFromParentEdge.
enum class RectEdge : std::uint8_t { Left, Right, Top, Bottom };
BOOST_DESCRIBE_ENUM(RectEdge, Left, Right, Top, Bottom)

enum class RectAxis : std::uint8_t { Horizontal, Vertical };
BOOST_DESCRIBE_ENUM(RectAxis, Horizontal, Vertical)

// The transform of a UI object: a rectangle placed in its parent's rectangle by anchors, a pivot, an anchored
// position and a size delta (all in the parent's units; a canvas's units are reference pixels).
// - The anchors are fractions of the parent's rectangle (0..1 each way). The rectangle's size is the anchors'
//   span of the parent's size plus sizeDelta; its pivot sits at anchoredPosition from the anchor reference point
//   (the anchors' corners interpolated by the pivot). Local z is the transform's local z.
// - The transform's local x and y follow from these and the parent's rectangle; they are kept in line whenever
//   this rectangle or a parent's changes through its setters, and by the layout pass of the canvas (see Canvas)
//   for changes the rectangle does not see itself (a new screen size, a new parent).
// - A move through the plain Transform API (LocalPosition, Position, Translate, SetParent keeping the world pose)
//   is taken over into anchoredPosition the next time the rectangle is read or laid out.
// - Getters return settled values: reading brings this rectangle and its parents up to date first.
// Templates give the anchored fields, and localPosition for the local z.
class RectTransform : public Transform {
public:
    RectTransform() = default;

    // --- anchors, pivot, size ---
    Vector2 AnchorMin() const;
    void AnchorMin(Vector2 value);
    Vector2 AnchorMax() const;
    void AnchorMax(Vector2 value);
    Vector2 Pivot() const;
    void Pivot(Vector2 value);
    Vector2 AnchoredPosition() const;
    void AnchoredPosition(Vector2 value);
    // The anchored position with the local z.
    Vector3 AnchoredPosition3D() const;
    void AnchoredPosition3D(Vector3 value);
    Vector2 SizeDelta() const;
    void SizeDelta(Vector2 value);
    float LocalZ() const { return LocalPosition().z; }
    void LocalZ(float z);

    // --- offsets of the corners from the anchors ---
    // Lower-left corner from the lower-left anchor; setting it moves that corner only.
    Vector2 OffsetMin() const;
    void OffsetMin(Vector2 value);
    // Upper-right corner from the upper-right anchor.
    Vector2 OffsetMax() const;
    void OffsetMax(Vector2 value);

    // --- placing in one step ---
    // Sets the four placement values and updates what lies below once (layout groups place children with it).
    void Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta);
    // Anchors this side of the rectangle to one edge of the parent: inset units in from it, size units across.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
    // Makes the rectangle size units wide (or high) with the anchors it has.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // --- the rectangle ---
    // In local space: the pivot at the origin.
    engine::Rect Rect() const;
    // Corners in local space (z 0): bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    // The same corners in world space.
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;
    // The rectangle's centre in world space.
    Vector3 WorldCenter() const;

    // Brings the local positions of this rectangle and of every rectangle below it in line (the canvas's layout
    // pass does this for a whole canvas).
    void ForceUpdateRectTransforms();
    // The canvas layout pass in progress, counted from 1; 0 outside one. Within a pass the tree does not change,
    // so what a layout component learns of it stays true until the pass ends.
    static std::uint64_t LayoutPass() { return passStamp_; }

protected:
    // A change from outside a layout pass marks its canvas for the next one.
    void Moved() override;

private:
    friend class Canvas;
    friend class CanvasWalk;

    RectTransform* ParentRect() const;
    // Lays this rectangle out in its parent's cached rectangle (none for a driven canvas root), first taking a
    // move made through the plain Transform API over into anchoredPosition; true when its rectangle changed.
    bool ApplySelf();
    // ApplySelf, and the children when the rectangle changed.
    void ApplyTree();
    // ApplyTree after a setter changed a field: outside a layout pass it marks the canvas for the next one.
    void ApplyChange();
    void ApplyChildren();
    // Settles the parents (top down) and then this rectangle; the cached values are up to date afterwards.
    void Settle() const;
    // Places a canvas root by its canvas: size in its own units, local pose relative to its parent; true when
    // the size or the pose changed.
    bool Drive(Vector2 size, Vector3 localPosition, Quaternion localRotation, Vector3 localScale);

    // NOTE: named without the trailing underscore and described as public, like Transform's fields, because
    // templates use these names; private so that every change from code goes through a setter.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};
    // The local x and y that the anchored fields were last applied as; a local position that differs was moved
    // through the plain Transform API. Described so that a clone keeps the pairing of its original (templates
    // leave it out).
    Vector2 layoutPosition{};

    // --- run-time caches ---
    mutable engine::Rect rect_{};        // own rectangle at the last layout
    mutable engine::Rect parentRect_{};  // the parent rectangle it was laid out in
    mutable Ref<Transform> parentSeen_;  // the parent it was laid out under
    bool driven_ = false;                // the root of a screen-space canvas, placed by its canvas
    std::uint64_t settledStamp_ = 0;     // the layout pass that last settled it

    // Nonzero while a canvas layout pass runs (see CanvasWalk); counts the passes.
    static inline std::uint64_t passStamp_ = 0;

    BOOST_DESCRIBE_CLASS(RectTransform, (Transform),
                         (anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot, layoutPosition), (), ())
};

ENGINE_TYPE_NAME(RectTransform, "Engine.RectTransform")

}  // namespace engine
