/*
 * Puts the trap's hold on a role and releases it. The tint and the jump switch change first, then
 * MoveState handles the walk animation and the speed in both directions.
 */
#include "game/stage/buff/Traped.h"

#include "game/stage/role/RoleBase.h"

namespace Orvane::PlayStage::Buff {

const Base::TypeSet& Traped::Set() {
    static const TypeSet set{Type::Dress, Type::HighJump, Type::Rushing};
    return set;
}

void Traped::OnStart(const engine::Box& arg) {
    tint_.To(*role, engine::Color::red);
    role->model->enableJump.Value(false);
    MoveState::OnStart(arg);
}

void Traped::OnEnd(const engine::Box& arg) {
    tint_.To(*role, engine::Color::white);
    role->model->enableJump.Value(true);
    MoveState::OnEnd(arg);
}

}  // namespace Orvane::PlayStage::Buff
