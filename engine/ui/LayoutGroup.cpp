#include "engine/ui/LayoutGroup.h"

#include "engine/core/Failure.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"

#include <fmt/format.h>

namespace engine {

RectTransform& LayoutGroup::Self() const {
    RectTransform* rect = AsRectTransform(&GetTransform());
    if (rect == nullptr)
        throw Usage(fmt::format("ui: layout group on [{}] needs a RectTransform", Owner().Name()));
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
    Vector2 pivot = child.Pivot();
    Vector2 position = child.AnchoredPosition();
    Vector2 sizeDelta = child.SizeDelta();
    // Anchored to the top-left corner: x grows to the right, y downwards from the top edge.
    if (axis == 0) {
        sizeDelta.x = size;
        position.x = pos + size * pivot.x;
    } else {
        sizeDelta.y = size;
        position.y = -pos - size * (1.0f - pivot.y);
    }
    child.Place(Vector2::up, Vector2::up, position, sizeDelta);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    Vector2 size = child.SizeDelta();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? size.x : size.y);
}

}  // namespace engine
