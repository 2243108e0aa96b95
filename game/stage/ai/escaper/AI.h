#pragma once

#include "game/stage/ai/Base.h"

namespace Orvane::PlayStage::Role::AI::Escaper {

// The AI of a computer-controlled escaper: collects keys, opens an escape door, runs for the exit; flees from a
// hunter within HarfScreen; wanders while knocked down, dragged or locked.
// - Its status decides over the machine whatever the level: down (Knocked, BeDrag, Locking) it wanders, re-entered
//   on every such change; standing up (Alive) leaves the sub level (a flight or its pending return is dropped) and
//   takes the main state of the current phase, so later phase changes reach it again.
class AI : public Role::AI::Base {
public:
    // GetKey, UnlockDoor and Escape each to its own main state.
    void On_Phase_VC(Phase phase) override;
    std::unique_ptr<FSM::Base> CreateFSM() override;
    void On_role_status_VC(Status nv, Status ov) override;
};

}  // namespace Orvane::PlayStage::Role::AI::Escaper
