#include "engine/ui/TouchPointer.h"

#include "engine/ui/EventSystem.h"

namespace engine {

void TouchPointer::PointerDown(Vector2 position, int button) {
    if (button != 0) return;
    if (Ref<EventSystem> events = EventSystem::Current()) events->PointerDown(position, 0, PointerButton::Left);
}

void TouchPointer::PointerMove(Vector2 position) {
    // Moves without a press are hovering, which a touch screen does not have.
    if (!Input::GetMouseButton(0)) return;
    if (Ref<EventSystem> events = EventSystem::Current()) events->PointerMove(position, 0);
}

void TouchPointer::PointerUp(Vector2 position, int button) {
    if (button != 0) return;
    if (Ref<EventSystem> events = EventSystem::Current()) events->PointerUp(position, 0);
}

}  // namespace engine
