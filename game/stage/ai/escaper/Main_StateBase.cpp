/*
 * Refreshes the context's target at every check, so Sub_Escape starts with the hunter that
 * triggered it.
 */
#include "game/stage/ai/escaper/Main_StateBase.h"

#include "game/stage/role/RoleBase.h"

namespace Orvane::PlayStage::Role::AI::Escaper::States {

FSM::State Main_StateBase::Update_CheckSubState() {
    ctx->targetRole = IsAnyHunterNearBy(HarfScreen);
    return ctx->targetRole ? FSM::State::Sub_Escape : FSM::State::Sub_Empty;
}

}  // namespace Orvane::PlayStage::Role::AI::Escaper::States
