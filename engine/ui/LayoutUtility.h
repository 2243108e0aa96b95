#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class RectTransform;

// The sizes a rectangle asks of a layout, from the enabled layout components on its object: a layout group's
// computed sizes, a graphic's own (an image's sprite, a text's measured size). The largest of each wins; an object
// with none asks for nothing (0). Axis 0 is horizontal, 1 vertical.
class LayoutUtility {
public:
    static LayoutSizes GetSizes(const RectTransform& rect, int axis);
    static float GetMinSize(const RectTransform& rect, int axis) { return GetSizes(rect, axis).min; }
    // Never below the minimum.
    static float GetPreferredSize(const RectTransform& rect, int axis) { return GetSizes(rect, axis).preferred; }
    static float GetFlexibleSize(const RectTransform& rect, int axis) { return GetSizes(rect, axis).flexible; }
};

}  // namespace engine
