/*
 * Takes move, jump and attack away for the kneel and gives them back at its end, where SetHP
 * receives the role's maxhp after the controls and the speed are restored.
 */
#include "game/stage/buff/Kneel.h"

#include "game/stage/role/RoleBase.h"

namespace Orvane::PlayStage::Buff {

const Base::TypeSet& Kneel::Set() {
    static const TypeSet set{Type::Dress, Type::HighJump, Type::Rushing};
    return set;
}

void Kneel::OnStart(const engine::Box& arg) {
    role->model->enableMove.Value(false);
    role->model->enableJump.Value(false);
    role->model->enableAttack.Value(false);
    // Adds -100 to the speed multiplier; the end adds 100 back.
    MoveState::OnStart(arg);
    role->model->status.Value(Role::Status::Knocked);
}

void Kneel::OnEnd(const engine::Box& arg) {
    role->model->enableMove.Value(true);
    role->model->enableJump.Value(true);
    role->model->enableAttack.Value(true);
    MoveState::OnEnd(arg);
    role->SetHP(role->model->maxhp);
}

}  // namespace Orvane::PlayStage::Buff
