#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/math/Mathf.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {

float SizeOn(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// The size of a child along an axis the group leaves to it: what its own size fitter gives it when one fits that
// axis, and otherwise its rectangle's. NOTE: the fitter sizes the child only after the group has measured and placed
// it in the pass; asking it here keeps a fitted child (a log text) from being measured and placed at a stale size
// (none at all on its first pass), which left a fitted parent too small and the child hanging out of it.
float OwnSize(const RectTransform& child, int axis) {
    Ref<ContentSizeFitter> fitter = child.Owner().GetComponent<ContentSizeFitter>();
    if (fitter && fitter->Enabled())
        if (std::optional<float> fitted = fitter->FittedSize(axis)) return *fitted;
    return SizeOn(child.Rect().size(), axis);
}

}  // namespace

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes sizes;
    if (controlSize) {
        sizes = LayoutUtility::GetSizes(child, axis);
    } else {
        float own = OwnSize(child, axis);
        sizes = {own, own, 0};
    }
    if (forceExpand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) const {
    float padding = float(axis == 0 ? this->padding.Horizontal() : this->padding.Vertical());
    // Across the group's own direction the largest child decides; along it the children add up.
    bool acrossMainAxis = isVertical_ != (axis == 1);
    LayoutSizes total{padding, padding, 0};
    const std::vector<RectTransform*>& children = RectChildren();
    for (const RectTransform* child : children) {
        LayoutSizes c = ChildSizes(*child, axis);
        if (acrossMainAxis) {
            total.min = std::max(c.min + padding, total.min);
            total.preferred = std::max(c.preferred + padding, total.preferred);
            total.flexible = std::max(c.flexible, total.flexible);
        } else {
            total.min += c.min + spacing;
            total.preferred += c.preferred + spacing;
            total.flexible += c.flexible;
        }
    }
    if (!acrossMainAxis && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    float size = SizeOn(Self().Rect().size(), axis);
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool acrossMainAxis = isVertical_ != (axis == 1);
    float padding = float(axis == 0 ? this->padding.Horizontal() : this->padding.Vertical());
    if (acrossMainAxis) {
        float innerSize = size - padding;
        for (RectTransform* child : RectChildren()) {
            LayoutSizes c = ChildSizes(*child, axis);
            float required = Mathf::Clamp(innerSize, c.min, c.flexible > 0 ? size : c.preferred);
            float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                float own = OwnSize(*child, axis);
                SetChildAlongAxis(*child, axis, start + (required - own) * alignment, own);
            }
        }
        return;
    }

    // NOTE: the totals first: they walk the children through the same scratch list as the loop below.
    LayoutSizes total = CalculateLayoutInput(axis);
    float pos = float(axis == 0 ? this->padding.left : this->padding.top);
    float flexibleMultiplier = 0;
    float surplus = size - total.preferred;
    if (surplus > 0) {
        if (total.flexible == 0)
            pos = GetStartOffset(axis, total.preferred - padding);
        else if (total.flexible > 0)
            flexibleMultiplier = surplus / total.flexible;
    }
    // Between the minimum and the preferred total, every child gets the same fraction of its own range.
    float minToPreferred = 0;
    if (total.min != total.preferred)
        minToPreferred = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    for (RectTransform* child : RectChildren()) {
        LayoutSizes c = ChildSizes(*child, axis);
        float childSize = Mathf::LerpUnclamped(c.min, c.preferred, minToPreferred) + c.flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            float own = OwnSize(*child, axis);
            SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment, own);
        }
        pos += childSize + spacing;
    }
}

}  // namespace engine
