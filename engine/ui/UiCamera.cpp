#include "engine/ui/UiCamera.h"

namespace engine {

namespace {

// Far enough in front of every overlay object that its ray meets them all ahead of its origin.
constexpr float kOverlayRayStart = -100000.0f;

}  // namespace

UiRay ScreenPointToRay(const UiCamera* camera, Vector2 screenPoint) {
    if (camera == nullptr) return {{screenPoint.x, screenPoint.y, kOverlayRayStart}, Vector3::forward};
    // Two depths along the pixel's line of sight give its direction for either projection; the point at depth 0
    // is the camera (perspective) or the pixel on the camera's plane (orthographic).
    Vector3 near = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1.0f});
    Vector3 far = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 2.0f});
    return {near - (far - near), (far - near).normalized()};
}

}  // namespace engine
