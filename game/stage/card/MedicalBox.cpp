/*
 * Picks the mate with the least HP, loads the box of the card's skin and drops it for that target.
 */
#include "game/stage/card/MedicalBox.h"

#include "game/stage/card/Targets.h"
#include "game/stage/mono/MedicalBox.h"
#include "game/stage/role/RoleBase.h"
#include "framework/core/res/ResMgr.h"

#include <limits>

namespace Orvane::PlayStage::ItemCard {

engine::Ref<RoleBase> MedicalBox::PickTarget(RoleBase& holder, const std::vector<engine::Ref<RoleBase>>& mates) {
    const engine::Vector3 from = holder.GetTransform().Position();
    // The holder stays the target when no one in the list qualifies.
    engine::Ref<RoleBase> target(holder);
    // NOTE: the largest int, so that a role of any HP is a candidate.
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
    for (const engine::Ref<RoleBase>& role : mates) {
        if (!role || !role->model || role->hasLeft()) continue;
        // Both sides are squared: a mate 9 away gives 81 and counts, one 10 away gives 100 and is
        // skipped.
        if ((role->GetTransform().Position() - from).sqrMagnitude() > Limit) continue;
        const std::int32_t hp = role->model->hp.Value();
        // HP of 40, 0 and 0 picks the third role, as an equal value replaces the earlier one.
        if (hp <= lowest) {
            target = role;
            lowest = hp;
        }
    }
    return target;
}

bool MedicalBox::Execute(engine::Vector2) {
    engine::Ref<RoleBase> target = PickTarget(*role, OwnSide(*role));
    // Tested before loading, so a use refused here creates no box.
    if (!target || !target->model || target->model->hp.Value() == target->model->maxhp) return false;
    engine::Ref<Mono::MedicalBox> item = MgrBase::ResMgr::LoadInsCpm<Mono::MedicalBox>(PATH + SkinId());
    if (!item) return false;
    item->model = tModel;
    item->SetOwner(role).SetTarget(target).SetPos(role->GetTransform().Position()).Drop();
    return true;
}

}  // namespace Orvane::PlayStage::ItemCard
