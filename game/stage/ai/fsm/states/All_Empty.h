#pragma once

#include "game/stage/ai/fsm/StateBase.h"

namespace Orvane::PlayStage::Role::AI::FSM::States {

// Idle: its start neither draws a rate nor starts the loop, its step is empty; its end stops the loop.
class All_Empty : public StateBase {
public:
    void OnStart() override {}
};

}  // namespace Orvane::PlayStage::Role::AI::FSM::States
