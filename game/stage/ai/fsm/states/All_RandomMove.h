#pragma once

#include "game/stage/ai/fsm/StateBase.h"
#include "engine/core/math/Vector3.h"

namespace Orvane::PlayStage::Role::AI::FSM::States {

// Wandering: every second a leg of MaxNavRange along a heading that turns halfway toward a random one.
class All_RandomMove : public StateBase {
public:
    engine::Vector3 incline{0, 0, 0};  // the current heading, unit or zero

    void OnUpdate() override;
};

}  // namespace Orvane::PlayStage::Role::AI::FSM::States
