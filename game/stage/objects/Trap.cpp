#include "game/stage/objects/Trap.h"

#include "game/stage/buff/BuffType.h"
#include "game/stage/role/RoleBase.h"
#include "engine/core/SceneObject.h"

namespace Orvane::PlayStage {

bool Trap::StartRead(RoleBase& role) {
    if (removed_) return false;
    if (!ItemPR::StartRead(role)) return false;
    if (role.isHunter())
        time = HUNTER_READ_TIME;
    else if (role.isEscaper())
        time = ESCAPER_READ_TIME;
    return true;
}

void Trap::OnReadFinish() {
    const engine::Ref<RoleBase> reader = readingRole;
    if (reader && reader->isHunter()) reader->PickTrap();
    ItemPR::OnReadFinish();
    Remove();
}

void Trap::OnRolePick(RoleBase& role) {
    if (removed_ || !role.isEscaper()) return;
    role.SetHP(-DAMAGE);
    if (role.model && role.model->hp.Value() > 0) role.SetBuff(Buff::Type::Traped);
    Remove();
}

void Trap::Remove() {
    if (removed_) return;
    removed_ = true;
    // NOTE: a trap stepped on while somebody reads it: that read ends here (panel hidden, reader let go) rather
    // than running on against an object that is gone by the end of the frame.
    if (updateTimer != -1) OnReadCancle();
    readingRole = {};
    KickAllRolesOut();
    if (readCld) readCld->Enabled(false);
    engine::Destroy(engine::Ref<engine::SceneObject>(Owner()));
}

}  // namespace Orvane::PlayStage
