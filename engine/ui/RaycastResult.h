#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UiCamera;

// One graphic under a screen point, as the event system's raycast finds it.
struct RaycastResult {
    Ref<SceneObject> gameObject;  // the graphic's object
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;     // the graphic's nearest canvas
    Ref<Component> camera;  // the camera its canvas is seen through; none for an overlay
    float distance = 0;     // along the ray from the camera; 0 for an overlay
    Vector3 worldPosition;  // where the ray meets the graphic's plane
    Vector2 screenPosition;
    int sortingOrder = 0;  // of the batch it draws in
    int depth = 0;         // its place in the draw order (higher is drawn later, on top)

    bool IsValid() const { return static_cast<bool>(gameObject); }
    // The camera as a UiCamera; null for an overlay, or when it is gone.
    const UiCamera* EventCamera() const;
};

}  // namespace engine
