/*
 * Turns the end of a drop into a healing area: OnDropEnd builds a per-role action and gives it to
 * Land with the area template.
 */
#include "game/stage/mono/MedicalBox.h"

#include "game/stage/buff/BuffDict.h"
#include "game/stage/role/RoleBase.h"
#include "engine/base/Log.h"

#include <cstdint>
#include <optional>

namespace Orvane::PlayStage::Mono {

void MedicalBox::OnDropEnd() {
    const std::optional<Lineup> side = ownerLineup();
    RoleAreaTrigger::RoleAction onRole;
    if (model && model->tConfig && side) {
        const std::int32_t recovery = model->tConfig->recovery;
        onRole = [side = *side, recovery](const engine::Ref<RoleBase>& role) {
            if (!role || role->lineup != side) return;
            role->SetHP(recovery);
            // Handle and buffs are tested again for each kind, after SetHP and any earlier
            // SetBuffOff have acted on the role.
            for (Buff::Type kind : CuredBuffs)
                if (role && role->buffs && role->buffs->IsActive(kind)) role->SetBuffOff(kind);
        };
    } else {
        engine::Log::Error("[MedicalBox] [{}] lands without {}, healing nobody", Owner().Name(),
                           side ? "a card model" : "a thrower");
    }
    // Also reached after the error, with an empty action.
    Land(effectPfb, std::move(onRole));
}

}  // namespace Orvane::PlayStage::Mono
