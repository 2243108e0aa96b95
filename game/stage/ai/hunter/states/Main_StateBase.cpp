/*
 * Hands the phase states' sub-state check to the hunter's AI.
 */
#include "game/stage/ai/hunter/states/Main_StateBase.h"

#include "game/stage/ai/hunter/AI.h"

namespace Orvane::PlayStage::Role::AI::Hunter::States {

FSM::State Main_StateBase::Update_CheckSubState() { return hunter().CheckSubState(*this, *ctx); }

// The cast is unchecked: owner must be set.
AI& Main_StateBase::hunter() const { return static_cast<AI&>(*owner); }

}  // namespace Orvane::PlayStage::Role::AI::Hunter::States
