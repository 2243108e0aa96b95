/*
 * Turns a pick by an escaper into that role's OnExit call.
 */
#include "game/stage/objects/Exit.h"

#include "game/stage/role/RoleBase.h"

namespace Orvane::PlayStage {

void Exit::OnRolePick(RoleBase& role) {
    if (!role.isEscaper()) return;
    role.OnExit();
}

}  // namespace Orvane::PlayStage
