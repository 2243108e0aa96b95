#pragma once

#include "engine/reflect/TypeName.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class RectTransform;

// Space kept free inside a rectangle, in its units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};
BOOST_DESCRIBE_STRUCT(RectOffset, (), (left, right, top, bottom))

// The sizes a layout asks of one rectangle along one axis: at least min, preferred when there is room, and a
// share of what is left over in proportion to flexible.
struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

// A component that sizes or places rectangles in the canvas's layout pass. The pass calls SetLayoutHorizontal on
// every enabled controller from the top of the tree down, then SetLayoutVertical the same way, so heights may
// depend on widths (wrapped texts).
class LayoutGroup;

class LayoutController : public UIBehaviour {
public:
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // This controller as a group that places children (and asks for a size from them); null for a size fitter.
    virtual const LayoutGroup* AsLayoutGroup() const { return nullptr; }
    // True when a field differs from what KeepLayoutInputs saw: its canvas is laid out again then.
    virtual bool LayoutInputsChanged() const = 0;
    virtual void KeepLayoutInputs() = 0;

protected:
    LayoutController() : UIBehaviour(UiPart::LayoutController) {}

    BOOST_DESCRIBE_CLASS(LayoutController, (UIBehaviour), (), (), ())
};

// Base of the components that place their children: vertical, horizontal and grid groups. A group takes its active
// children with a RectTransform, in sibling order, anchors them to its top-left corner and sets their positions
// (and, where it controls them, their sizes) inside its rectangle less the padding.
class LayoutGroup : public LayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The sizes the group asks for along axis (0 horizontal, 1 vertical), from its children and padding.
    virtual LayoutSizes CalculateLayoutInput(int axis) const = 0;
    const LayoutGroup* AsLayoutGroup() const override { return this; }
    bool LayoutInputsChanged() const override { return !(seenPadding_ == padding) || seenAlignment_ != childAlignment; }
    void KeepLayoutInputs() override {
        seenPadding_ = padding;
        seenAlignment_ = childAlignment;
    }

protected:
    LayoutGroup() = default;

    // The group's own rectangle; Usage when its object has a plain transform.
    RectTransform& Self() const;
    // Active children with a RectTransform, in sibling order; valid until the next call outside a layout pass, and
    // for the whole of one.
    const std::vector<RectTransform*>& RectChildren() const;
    // Where content of requiredSpaceWithoutPadding starts along axis, from the top-left corner, by the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0 (start), 0.5 (middle) or 1 (end) of childAlignment along axis.
    float GetAlignmentOnAxis(int axis) const;
    // Places child pos units in from the group's left (axis 0) or top (axis 1) edge, size units across.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    // The same, keeping the size of the child's rectangle along axis.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

private:
    mutable std::vector<RectTransform*> children_;  // of RectChildren, kept for its capacity
    mutable std::uint64_t childrenPass_ = 0;        // the layout pass children_ was taken in
    RectOffset seenPadding_;                        // what KeepLayoutInputs saw
    TextAnchor seenAlignment_ = TextAnchor::UpperLeft;

    BOOST_DESCRIBE_CLASS(LayoutGroup, (LayoutController), (padding, childAlignment), (), ())
};

ENGINE_TYPE_NAME(RectOffset, "Engine.RectOffset")
ENGINE_TYPE_NAME(LayoutController, "Engine.LayoutController")
ENGINE_TYPE_NAME(LayoutGroup, "Engine.LayoutGroup")

}  // namespace engine
