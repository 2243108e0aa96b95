/*
 * Passes a sub-state's wish to leave on to the AI in owner; without an owner nothing is switched
 * and the returns still give false.
 */
#include "game/stage/ai/fsm/Sub_StateBase.h"

#include "game/stage/ai/Base.h"

namespace Orvane::PlayStage::Role::AI::FSM {

bool Sub_StateBase::ReturnMainState() {
    if (owner != nullptr) owner->ReturnMainState();
    return false;
}

bool Sub_StateBase::ReturnMainState(float delay) {
    if (owner != nullptr) owner->DelayReturnMainState(delay);
    return false;
}

void Sub_StateBase::LeaveSubLevel() {
    if (owner != nullptr) owner->LeaveSubLevel();
}

}  // namespace Orvane::PlayStage::Role::AI::FSM
