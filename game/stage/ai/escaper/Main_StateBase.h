#pragma once

#include "game/stage/ai/fsm/Main_StateBase.h"

namespace Orvane::PlayStage::Role::AI::Escaper::States {

// The base of the escaper's phase states: a hunter within HarfScreen calls for fleeing.
class Main_StateBase : public FSM::Main_StateBase {
public:
    // Remembers the nearest-by hunter (the last of the stage's array within reach, or none) as the one to flee
    // from, and answers Sub_Escape when there is one.
    FSM::State Update_CheckSubState() override;
};

}  // namespace Orvane::PlayStage::Role::AI::Escaper::States
