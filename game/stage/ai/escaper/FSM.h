#pragma once

#include "game/stage/ai/fsm/Base.h"

namespace Orvane::PlayStage::Role::AI::Escaper {

// The escaper's state machine: its phase states and its flight beside the common idle and wandering states.
class _FSM : public FSM::Base {
public:
    // Phase_GetKey, Phase_UnlockDoor, Phase_Escape and Sub_Escape.
    static const StateMap& _ExStateDict();
    const StateMap* ExStateDict() const override { return &_ExStateDict(); }
};

}  // namespace Orvane::PlayStage::Role::AI::Escaper
