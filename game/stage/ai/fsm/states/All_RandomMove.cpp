/*
 * Wanders by blending the kept heading with a random vector at each step.
 */
#include "game/stage/ai/fsm/states/All_RandomMove.h"

#include "game/stage/role/RoleBase.h"
#include "game/stage/role/input/NavInputCtrler.h"
#include "engine/core/Transform.h"

namespace Orvane::PlayStage::Role::AI::FSM::States {

void All_RandomMove::OnUpdate() {
    const engine::Vector3 r = RandomV3xz();
    // A short r turns the heading less than a long one; from the zero heading the result is simply
    // r's direction.
    incline = engine::Vector3::Lerp(incline, r, 0.5f).normalized();
    RoleBase* self = role();
    Act::NavInputCtrler* input = nav();
    if (self == nullptr || input == nullptr) return;
    input->SetDestination(self->GetTransform().Position() + incline * MaxNavRange);
}

}  // namespace Orvane::PlayStage::Role::AI::FSM::States
