/*
 * Asks for the hunter's target check on each update and lets the answer pick between returning to
 * the main state, running Update_Main and switching to another sub-state.
 */
#include "game/stage/ai/hunter/states/Sub_StateBase.h"

#include "game/stage/ai/hunter/AI.h"

namespace Orvane::PlayStage::Role::AI::Hunter::States {

void Sub_StateBase::OnUpdate() {
    const FSM::State answer = Update_CheckSubState();
    if (answer == FSM::State::Sub_Empty)
        ReturnMainState();
    else if (answer == type)
        Update_Main();
    else
        owner->CallSubState(answer);
}

FSM::State Sub_StateBase::Update_CheckSubState() { return hunter().CheckSubState(*this, *ctx); }

// The cast is unchecked, so the owner must be a hunter AI.
AI& Sub_StateBase::hunter() const { return static_cast<AI&>(*owner); }

}  // namespace Orvane::PlayStage::Role::AI::Hunter::States
