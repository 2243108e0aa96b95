/*
 * Maps colliders to their owners. The lookups build on operator[], so its handling of none and
 * unknown colliders holds for all of them, and the role overload of Register goes through the
 * general one.
 */
#include "game/stage/objects/ColliderMgr.h"

#include "game/stage/role/RoleBase.h"

namespace Orvane {

ColliderMgr& ColliderMgr::Instance() {
    static ColliderMgr instance;
    return instance;
}

std::optional<ColliderInfo> ColliderMgr::operator[](const engine::Ref<engine::Collider>& cld) const {
    if (!cld) return std::nullopt;
    auto found = dict_.find(cld);
    if (found == dict_.end()) return std::nullopt;
    return found->second;
}

// On a miss info keeps its old content, so callers must go by the result.
bool ColliderMgr::TryGet(const engine::Ref<engine::Collider>& cld, ColliderInfo& info) const {
    std::optional<ColliderInfo> found = (*this)[cld];
    if (!found) return false;
    info = *found;
    return true;
}

bool ColliderMgr::TryGet(const engine::Ref<engine::Collider>& cld, ColliderType type, ColliderInfo& info) const {
    return TryGet(cld, info) && info.type == type;
}

void ColliderMgr::Register(const engine::Ref<engine::Collider>& collider, ColliderInfo info) {
    if (!collider) return;
    // Overwrites where a plain insert would keep the old entry, so a collider registered again
    // gets its new owner.
    dict_.insert_or_assign(collider, std::move(info));
}

void ColliderMgr::Register(const engine::Ref<engine::Collider>& cld, const engine::Ref<PlayStage::RoleBase>& owner) {
    Register(cld, ColliderInfo(ColliderType::Role, cld, engine::Ref<engine::Object>(owner)));
}

// Erasing an absent key does nothing, so repeated calls are harmless.
void ColliderMgr::Unregister(const engine::Ref<engine::Collider>& cld) { dict_.erase(cld); }

}  // namespace Orvane
