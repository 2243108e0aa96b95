#pragma once

#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/RaycastResult.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace engine {

class SceneObject;
class UiCamera;

enum class PointerButton : std::uint8_t { Left, Right, Middle };
BOOST_DESCRIBE_ENUM(PointerButton, Left, Right, Middle)

// The state of one pointer (a touch, or the mouse as a touch) as the event system hands it to handlers. One object
// per pointer id lives in the event system between events; a handler may read and change it during its call (a
// drag source may switch the drag threshold off in OnInitializePotentialDrag), and keeps a copy if it needs one later.
class PointerEventData {
public:
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // since the previous event of this pointer
    Vector2 pressPosition;  // where it went down

    // --- targets ---
    Ref<SceneObject> pointerPress;     // the object that took the press (and gets the up and the click)
    Ref<SceneObject> rawPointerPress;  // the object hit at the press, handler or not
    Ref<SceneObject> pointerDrag;      // the object that takes the drag, chosen at the press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    // --- state ---
    bool eligibleForClick = false;  // cleared once a drag takes the pointer from its press
    bool dragging = false;
    bool useDragThreshold = true;  // false: the drag begins with the first move
    bool pressed = false;          // down and not yet up
    int clickCount = 0;            // presses of one object in quick succession (2 for a double tap)
    double clickTime = 0;          // unscaled seconds of the last press
    Ref<SceneObject> lastPress;    // the object of the last press, for clickCount

    // The camera of the raycast at the press, and of the current one; null for an overlay.
    const UiCamera* pressEventCamera() const { return pointerPressRaycast.EventCamera(); }
    const UiCamera* enterEventCamera() const { return pointerCurrentRaycast.EventCamera(); }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
