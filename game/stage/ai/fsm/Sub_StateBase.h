#pragma once

#include "game/stage/ai/fsm/StateBase.h"

namespace Orvane::PlayStage::Role::AI::FSM {

// A state of the sub level: a short reaction that hands back to the main state of the current phase.
class Sub_StateBase : public StateBase {
public:
    // The AI's ReturnMainState at once. Gives false, so a step can end with it.
    bool ReturnMainState();
    // Switches to All_Empty (the sub-state ends, the loop stops) and returns after delay seconds; isSub stays set
    // meanwhile, so phase changes wait and the return applies the phase of that moment. Gives false.
    bool ReturnMainState(float delay);
    // The AI's LeaveSubLevel: the sub level is left without a switch.
    void LeaveSubLevel();
};

}  // namespace Orvane::PlayStage::Role::AI::FSM
