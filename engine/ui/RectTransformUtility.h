#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class RectTransform;
class UiCamera;

// Conversions between screen points and the planes of UI rectangles. camera is the camera the rectangle's canvas
// is seen through (Canvas::EventCamera, PointerEventData::pressEventCamera); null for an overlay canvas, whose world
// is the screen. Screen points are pixels from the bottom-left corner.
class RectTransformUtility {
public:
    // The point of rect's plane under screenPoint, in world space; false when the ray runs along the plane or meets
    // it behind the camera.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const UiCamera* camera, Vector3& worldPoint);
    // The same point in rect's local space (the space of its Rect()).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const UiCamera* camera, Vector2& localPoint);
    // True when screenPoint falls inside rect's rectangle.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const UiCamera* camera);
    // The screen point of a world point: through camera, or the point's own x and y without one.
    static Vector2 WorldToScreenPoint(const UiCamera* camera, Vector3 worldPoint);
};

}  // namespace engine
