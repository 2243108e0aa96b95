#pragma once

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace engine {

// What the UI asks of a camera: where it draws on the screen and how screen points meet the world. A canvas in
// camera mode is placed and sized through it, and raycasts turn screen points into rays with it. The renderer's
// camera component implements it; headless tests use a small stand-in.
// Screen points are pixels from the bottom-left corner of the screen (see UiScreen); the z of a screen point is
// the distance in front of the camera along its forward axis, in world units.
class UiCamera {
public:
    virtual ~UiCamera() = default;

    // The part of the screen the camera draws into, in pixels.
    virtual Rect PixelRect() const = 0;
    virtual Vector3 WorldToScreenPoint(Vector3 world) const = 0;
    virtual Vector3 ScreenToWorldPoint(Vector3 screen) const = 0;
    // Cameras draw in increasing depth; the UI of a deeper camera lies on top for raycasts.
    virtual float Depth() const = 0;
};

// A half-line in world space.
struct UiRay {
    Vector3 origin;
    Vector3 direction;  // unit length
};

// The ray through a screen point: from the camera (or its near plane, for an orthographic one) into the scene.
// Without a camera (overlay canvases, whose world is the screen) it runs along +z through (x, y).
UiRay ScreenPointToRay(const UiCamera* camera, Vector2 screenPoint);

}  // namespace engine
