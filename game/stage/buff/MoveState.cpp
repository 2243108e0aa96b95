/*
 * Switches an animation flag and a speed share on, then off. Both halves ask moveType() and
 * moveMul() afresh, so a subclass must return the same values at both times.
 */
#include "game/stage/buff/MoveState.h"

#include "game/stage/role/RoleBase.h"

namespace Orvane::PlayStage::Buff {

void MoveState::OnStart(const engine::Box&) {
    role->animeState.Set(moveType(), true);
    role->model->moveSpeed.SetMultiple(moveMul());
}

void MoveState::OnEnd(const engine::Box&) {
    role->animeState.Set(moveType(), false);
    role->model->moveSpeed.SetMultiple(-moveMul());
}

}  // namespace Orvane::PlayStage::Buff
