#include "game/stage/objects/EscaperBeSaveReadable.h"

#include "game/stage/role/RoleBase.h"
#include "game/shell/startup/GlobalConfig.h"

namespace Orvane::PlayStage::Role {

void EscaperBeSaveReadable::Awake() { time = 1; }

bool EscaperBeSaveReadable::InOutFilter(RoleBase& role, bool) {
    // NOTE: never the owner: a knocked-down escaper does not rescue itself, whatever reaches its own range.
    return role.isEscaper() && engine::Ref<RoleBase>(role) != owner;
}

void EscaperBeSaveReadable::OnReadFinish() {
    const engine::Ref<RoleBase> saved = owner;
    EscaperReadable::OnReadFinish();
    // From 0 this stands the owner up, which switches both of its ranges off.
    if (saved) saved->SetHP(GlobalConfig::Stage().escaper.reviveHp);
}

}  // namespace Orvane::PlayStage::Role
