#pragma once

#include "game/stage/ai/fsm/Base.h"

namespace Orvane::PlayStage::Role::AI::Hunter {

// The hunter's state machine: the three phase states and the three sub-states of the hunter, with the common
// All_Empty and All_RandomMove (which a hunter never enters).
class _FSM : public FSM::Base {
public:
    // The hunter's own states: Phase_GetKey, Phase_UnlockDoor, Phase_Escape, Sub_Hunt, Sub_Catch, Sub_Drag.
    static const StateMap& _ExStateDict();
    const StateMap* ExStateDict() const override { return &_ExStateDict(); }
};

}  // namespace Orvane::PlayStage::Role::AI::Hunter
