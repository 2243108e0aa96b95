/*
 * Raises the jump-speed multiplier and undoes it with the exact opposite amount: +0.5 at the
 * start, -0.5 at the end.
 */
#include "game/stage/buff/HighJump.h"

#include "game/stage/role/RoleBase.h"

namespace Orvane::PlayStage::Buff {

void HighJump::OnStart(const engine::Box&) {
    role->model->jumpSpeed.SetMultiple(kJumpMul);
    tint_.To(*role, engine::Color::yellow);
}

void HighJump::OnEnd(const engine::Box&) {
    role->model->jumpSpeed.SetMultiple(-kJumpMul);
    tint_.To(*role, engine::Color::white);
}

}  // namespace Orvane::PlayStage::Buff
