#include "game/stage/objects/LockDoor.h"

#include "game/stage/role/RoleBase.h"

namespace Orvane::PlayStage {

bool LockDoor::InOutFilter(RoleBase& role, bool isEnter) {
    const bool broken = isBroken.Value();
    if (role.isHunter()) {
        if (broken) return true;
        // An intact door opens for a hunter instead of being read by it.
        DoorAnime(isEnter);
        return false;
    }
    if (isEnter && broken && !(role.model && role.model->isAlive())) return false;
    return true;
}

void LockDoor::OnReadFinish() {
    const engine::Ref<RoleBase> reader = readingRole;
    // NOTE: a reader that left play never breaks or mends the door; its read simply ends.
    if (IsGone(reader)) {
        OnReadCancle();
        return;
    }
    isBroken.Value(!isBroken.Value());
    // A hunter's mend leaves the leaf where it stands; it shuts when the hunter walks out.
    if (!reader->isHunter()) DoorAnime(isBroken.Value());
    SealDoor::OnReadFinish();
}

}  // namespace Orvane::PlayStage
