#include "game/stage/objects/EscaperBeCatchReadable.h"

#include "game/stage/role/RoleBase.h"

namespace Orvane::PlayStage::Role {

void EscaperBeCatchReadable::Awake() { time = 1; }

bool EscaperBeCatchReadable::InOutFilter(RoleBase& role, bool) { return role.isHunter(); }

void EscaperBeCatchReadable::OnReadFinish() {
    const engine::Ref<RoleBase> hunter = readingRole;
    if (hunter && owner) hunter->SetDrag(*owner);
    // Off until the owner stands up and falls again: a dragged escaper, also one let go outside a lock area, is
    // caught once.
    disableTrigger = true;
    EscaperReadable::OnReadFinish();
}

}  // namespace Orvane::PlayStage::Role
