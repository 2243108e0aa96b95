/*
 * Turns the end of a drop into an area effect: OnDropEnd builds a per-role action and gives it to
 * Land with the area template.
 */
#include "game/stage/mono/Grenade.h"

#include "game/stage/buff/BuffType.h"
#include "game/stage/role/RoleBase.h"
#include "engine/base/Log.h"

#include <cstdint>
#include <optional>

namespace Orvane::PlayStage::Mono {

void Grenade::OnDropEnd() {
    const std::optional<Lineup> side = ownerLineup();
    RoleAreaTrigger::RoleAction onRole;
    if (model && model->tConfig && side) {
        // Copied into the action, which then needs neither the grenade nor its card.
        const std::int32_t damage = model->tConfig->damage;
        const float dizzyTime = model->tConfig->dizzyTime;
        onRole = [side = *side, damage, dizzyTime](const engine::Ref<RoleBase>& role) {
            if (!role || role->lineup == side) return;
            role->SetHP(-damage);
            // Read after the loss, so a role this hit brings to 0 is not made dizzy.
            if (role->model && role->model->hp.Value() > 0) role->SetBuff(Buff::Type::Dizzy, dizzyTime);
        };
    } else {
        engine::Log::Error("[Grenade] [{}] lands without {}, hurting nobody", Owner().Name(),
                           side ? "a card model" : "a thrower");
    }
    Land(effectPfb, std::move(onRole));
}

}  // namespace Orvane::PlayStage::Mono
