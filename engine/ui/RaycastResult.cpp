/*
 * Narrows the raycast's stored camera component to UiCamera, or null if it isn't one.
 */
#include "engine/ui/RaycastResult.h"

#include "engine/core/Component.h"
#include "engine/ui/UiCamera.h"

namespace engine {

const UiCamera* RaycastResult::EventCamera() const { return dynamic_cast<const UiCamera*>(camera.Get()); }

}  // namespace engine
