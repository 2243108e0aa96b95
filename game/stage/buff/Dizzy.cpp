/*
 * Puts a daze on a role and lifts it again. The tint and the jump switch are handled here, the
 * walk animation and the speed change by MoveState's start and end.
 */
#include "game/stage/buff/Dizzy.h"

#include "game/stage/role/RoleBase.h"

namespace Orvane::PlayStage::Buff {

const Base::TypeSet& Dizzy::Set() {
    static const TypeSet set{Type::Dress, Type::HighJump, Type::Rushing};
    return set;
}

void Dizzy::OnStart(const engine::Box& arg) {
    tint_.To(*role, engine::Color::red);
    role->model->enableJump.Value(false);
    MoveState::OnStart(arg);
}

void Dizzy::OnEnd(const engine::Box& arg) {
    tint_.To(*role, engine::Color::white);
    role->model->enableJump.Value(true);
    MoveState::OnEnd(arg);
}

}  // namespace Orvane::PlayStage::Buff
