#include "game/stage/objects/Exit.h"

#include "game/stage/role/RoleBase.h"

namespace Orvane::PlayStage {

void Exit::OnRolePick(RoleBase& role) {
    if (!role.isEscaper()) return;
    // TODO: role.OnExit() once the role's exit is in.
}

}  // namespace Orvane::PlayStage
