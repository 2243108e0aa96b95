#include "game/stage/card/Grenade.h"

#include "game/stage/card/Targets.h"
#include "game/stage/mono/Grenade.h"
#include "game/stage/role/RoleBase.h"
#include "framework/core/res/ResMgr.h"

#include <limits>

namespace Orvane::PlayStage::ItemCard {

engine::Ref<RoleBase> Grenade::PickTarget(const RoleBase& holder, const std::vector<engine::Ref<RoleBase>>& enemies) {
    const engine::Vector3 from = holder.GetTransform().Position();
    // NOTE: the largest int, so that a role of any HP is a candidate.
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
    engine::Ref<RoleBase> target;
    for (const engine::Ref<RoleBase>& role : enemies) {
        if (!role || role.Get() == &holder || !role->model || role->hasLeft()) continue;
        if ((role->GetTransform().Position() - from).sqrMagnitude() > Limit) continue;
        const std::int32_t hp = role->model->hp.Value();
        if (hp <= 0) continue;
        if (hp <= lowest) {
            target = role;
            lowest = hp;
        }
    }
    return target;
}

bool Grenade::Execute(engine::Vector2) {
    engine::Ref<RoleBase> target = PickTarget(*role, OtherSide(*role));
    if (!target) return false;
    // A missing template is logged by the loader; the use fails and costs nothing.
    engine::Ref<Mono::Grenade> item = MgrBase::ResMgr::LoadInsCpm<Mono::Grenade>(PATH + SkinId());
    if (!item) return false;
    item->model = tModel;
    item->SetOwner(role).SetTarget(target).SetPos(role->GetTransform().Position()).Drop();
    return true;
}

}  // namespace Orvane::PlayStage::ItemCard
