/*
 * Admits readers by unlock flag, side and life, then opens the leaf and switches off readCld after
 * a finished read.
 */
#include "game/stage/objects/EscapeDoor.h"

#include "game/stage/role/RoleBase.h"

namespace Orvane::PlayStage {

bool EscapeDoor::InOutFilter(RoleBase& role, bool) {
    return isEnable.Value() && role.isEscaper() && role.model && role.model->isAlive();
}

void EscapeDoor::OnReadFinish() {
    SealDoor::OnReadFinish();
    DoorAnime(true);
    if (readCld) readCld->Enabled(false);
}

}  // namespace Orvane::PlayStage
