/*
 * Turns a screen point into a ray, cuts that ray with the rectangle's plane, and carries the hit
 * into the rectangle's local space, where containment is tested. The three queries build on one
 * another, so a ray that misses the plane makes them all return false, and the caller's output
 * point is left as it was. WorldToScreenPoint goes the opposite way and stands apart.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCamera.h"

#include <cmath>

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const UiCamera* camera, Vector3& worldPoint) {
    UiRay ray = ScreenPointToRay(camera, screenPoint);
    Vector3 normal = rect.Rotation() * Vector3::forward;
    float across = Vector3::Dot(ray.direction, normal);
    // A ray almost parallel to the plane would make the division below blow up.
    if (std::fabs(across) < 1e-6f) return false;
    float distance = Vector3::Dot(rect.Position() - ray.origin, normal) / across;
    // Negated rather than written as distance < 0, so that a NaN distance is turned away too.
    if (!(distance >= 0)) return false;
    worldPoint = ray.origin + ray.direction * distance;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const UiCamera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    Vector3 local = rect.InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const UiCamera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.Rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const UiCamera* camera, Vector3 worldPoint) {
    if (camera == nullptr) return {worldPoint.x, worldPoint.y};
    Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    return {screen.x, screen.y};
}

}  // namespace engine
