#pragma once

#include "engine/reflect/TypeName.h"
#include "engine/ui/LayoutGroup.h"

#include <boost/describe.hpp>

namespace engine {

// Places the children in one row (horizontal) or one column (vertical), spacing units apart. Along the other axis
// each child fills the group's inner size or sits in it by the alignment.
// - Controlling a child's size on an axis sets it from the child's layout sizes (see LayoutUtility); otherwise the
//   child keeps its own size there and only moves: its rectangle's size, or the size its own ContentSizeFitter
//   gives it when one fits that axis. The group asks for (and places by) those sizes.
// - Forcing children to expand treats each child as flexible, so surplus space is shared out (as size when
//   controlled, as room around it when not); without flexible children surplus space goes to the alignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;

    LayoutSizes CalculateLayoutInput(int axis) const override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
    bool LayoutInputsChanged() const override { return LayoutGroup::LayoutInputsChanged() || !(seen_ == Inputs()); }
    void KeepLayoutInputs() override {
        LayoutGroup::KeepLayoutInputs();
        seen_ = Inputs();
    }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : isVertical_(isVertical) {}

private:
    LayoutSizes ChildSizes(const RectTransform& child, int axis) const;
    void SetChildrenAlongAxis(int axis);

    struct Seen {
        float spacing = 0;
        bool expandWidth = false, expandHeight = false, controlWidth = false, controlHeight = false;
        bool operator==(const Seen&) const = default;
    };
    Seen Inputs() const {
        return {spacing, childForceExpandWidth, childForceExpandHeight, childControlWidth, childControlHeight};
    }

    bool isVertical_;
    Seen seen_;  // what KeepLayoutInputs saw

    BOOST_DESCRIBE_CLASS(HorizontalOrVerticalLayoutGroup, (LayoutGroup),
                         (spacing, childForceExpandWidth, childForceExpandHeight, childControlWidth,
                          childControlHeight),
                         (), ())
};

ENGINE_TYPE_NAME(HorizontalOrVerticalLayoutGroup, "Engine.HorizontalOrVerticalLayoutGroup")

}  // namespace engine
