/*
 * Forwards pointer events into the inherited listener: press and release pass the screen position,
 * while a drag passes its delta, which movers scale into an offset.
 */
#include "framework/app/input/UIDragInputter.h"

#include "engine/ui/PointerEventData.h"

namespace InputModule {

void UIDragInputter::OnPointerDown(engine::PointerEventData& eventData) { listener().OnInputDown(eventData.position); }
void UIDragInputter::OnPointerUp(engine::PointerEventData& eventData) { listener().OnInputUp(eventData.position); }
void UIDragInputter::OnDrag(engine::PointerEventData& eventData) { listener().OnInputMove(eventData.delta); }

}  // namespace InputModule
