/*
 * Applies and lifts the shared hindrance: tint and jump switch here, animation and speed through
 * MoveState. With moveMul -0.5, the start adds -0.5 to the speed multiplier and the end adds 0.5.
 */
#include "game/stage/buff/Hindered.h"

#include "game/stage/role/RoleBase.h"

namespace Orvane::PlayStage::Buff {

const Base::TypeSet& Hindered::Set() {
    static const TypeSet set{Type::Dress, Type::HighJump, Type::Rushing};
    return set;
}

void Hindered::OnStart(const engine::Box& arg) {
    tint_.To(*role, engine::Color::red);
    role->model->enableJump.Value(false);
    MoveState::OnStart(arg);
}

void Hindered::OnEnd(const engine::Box& arg) {
    tint_.To(*role, engine::Color::white);
    role->model->enableJump.Value(true);
    MoveState::OnEnd(arg);
}

}  // namespace Orvane::PlayStage::Buff
