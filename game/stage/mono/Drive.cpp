/*
 * Filters the roles that touch the car and passes the accepted ones to the owner's OnDriveLoad.
 */
#include "game/stage/mono/Drive.h"

#include "game/stage/buff/BuffDict.h"
#include "game/stage/buff/BuffType.h"
#include "game/stage/role/RoleBase.h"

namespace Orvane::PlayStage::Mono {

void Drive::OnRolePick(RoleBase& role) {
    if (!owner || owner == engine::Ref<RoleBase>(role) || role.lineup != owner->lineup) return;
    // A role without buffs passes this test, as nothing marks it as driving or riding.
    if (role.buffs && (role.buffs->IsActive(Buff::Type::Drive) || role.buffs->IsActive(Buff::Type::BeLoad))) return;
    owner->OnDriveLoad(role);
}

}  // namespace Orvane::PlayStage::Mono
