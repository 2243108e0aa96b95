/*
 * Resolves the touching collider to a role through ColliderMgr and passes it to OnRolePick;
 * colliders not registered as roles are ignored.
 */
#include "game/stage/objects/ItemPickable.h"

#include "game/stage/objects/ColliderMgr.h"
#include "game/stage/objects/ColliderType.h"
#include "game/stage/role/RoleBase.h"

namespace Orvane::PlayStage {

void ItemPickable::OnTriggerEnter(const engine::Ref<engine::Collider>& other) {
    engine::Ref<RoleBase> role;
    if (!ColliderMgr::Instance().TryGet<RoleBase>(other, ColliderType::Role, role)) return;
    OnRolePick(*role);
}

}  // namespace Orvane::PlayStage
