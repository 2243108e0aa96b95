/*
 * Starts isOpen from the configured flag at wake, then flips it and turns the leaf on each read.
 */
#include "game/stage/objects/Door.h"

namespace Orvane::PlayStage {

void Door::Awake() {
    DoorBase::Awake();
    isOpen.Value(m_isOpen);
}

void Door::OnReadFinish() {
    isOpen.Value(!isOpen.Value());
    if (doorCld) doorCld->Enabled(!isOpen.Value());
    DoorAnime(isOpen.Value());
    DoorBase::OnReadFinish();
}

}  // namespace Orvane::PlayStage
