#include "engine/ui/LayoutGroup.h"

#include "engine/base/Failure.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"

#include <fmt/format.h>

namespace engine {

RectTransform& LayoutGroup::Self() const {
    RectTransform* rect = AsRectTransform(&GetTransform());
    if (rect == nullptr) throw Usage(fmt::format("ui: layout group on [{}] needs a RectTransform", Owner().Name()));
    return *rect;
}

const std::vector<RectTransform*>& LayoutGroup::RectChildren() const {
    std::uint64_t pass = RectTransform::LayoutPass();
    if (pass != 0 && pass == childrenPass_) return children_;
    childrenPass_ = pass;
    children_.clear();
    const Transform& self = GetTransform();
    std::size_t count = self.ChildCount();
    for (std::size_t i = 0; i < count; ++i) {
        Ref<Transform> child = self.Child(i);
        if (!child->Owner().ActiveInHierarchy()) continue;
        if (RectTransform* rect = AsRectTransform(child.Get())) children_.push_back(rect);
    }
    return children_;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int anchor = int(childAlignment);
    return axis == 0 ? float(anchor % 3) * 0.5f : float(anchor / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float padded = requiredSpaceWithoutPadding + float(axis == 0 ? padding.Horizontal() : padding.Vertical());
    engine::Rect rect = Self().Rect();
    float available = axis == 0 ? rect.width : rect.height;
    float surplus = available - padded;
    return float(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Only this axis is anchored to the group's edge (left, or top with y downwards); the other one stays as it is
    // until its own pass, so that a child stretched across it keeps its size there.
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    // The rectangle's size, not its size delta: the two differ for a child stretched between its anchors.
    Vector2 size = child.Rect().size();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? size.x : size.y);
}

}  // namespace engine
