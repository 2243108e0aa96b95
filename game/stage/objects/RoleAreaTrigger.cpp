/*
 * Reduces trigger entries to the first one of each role and hands that role to onRole. Awake
 * borrows the set that remembers them, OnTriggerEnter fills it and OnDestroy gives it back.
 */
#include "game/stage/objects/RoleAreaTrigger.h"

#include "game/stage/objects/ColliderMgr.h"
#include "game/stage/role/RoleBase.h"

#include <utility>

namespace Orvane::PlayStage {

ColletPool<RoleAreaTrigger::RoleSet, engine::Ref<RoleBase>>& RoleAreaTrigger::hashPool() {
    static ColletPool<RoleSet, engine::Ref<RoleBase>> pool;
    return pool;
}

RoleAreaTrigger& RoleAreaTrigger::SetOnRole(RoleAction action) {
    onRole = std::move(action);
    return *this;
}

void RoleAreaTrigger::Awake() { roles = hashPool().Get(); }

void RoleAreaTrigger::OnTriggerEnter(const engine::Ref<engine::Collider>& other) {
    LogEnter(other);
    std::optional<ColliderInfo> info = ColliderMgr::Instance()[other];
    if (!info || info->type != ColliderType::Role) return;
    engine::Ref<RoleBase> role = engine::RefCast<RoleBase>(info->owner);
    if (!role || !roles) return;
    // insert reports false for a role already held, so its second collider stops here.
    if (!roles->insert(role).second) return;
    // A role entering before SetOnRole is recorded but not reported.
    if (onRole) onRole(role);
}

void RoleAreaTrigger::OnDestroy() {
    AreaTrigger::OnDestroy();
    if (roles) hashPool().Recycle(roles);
    roles.reset();
}

}  // namespace Orvane::PlayStage
