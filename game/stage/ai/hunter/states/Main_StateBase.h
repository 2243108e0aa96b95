#pragma once

#include "game/stage/ai/fsm/Main_StateBase.h"

namespace Orvane::PlayStage::Role::AI::Hunter {
class AI;
}

namespace Orvane::PlayStage::Role::AI::Hunter::States {

// A phase state of the hunter: each step enters the sub-state the hunter's target check calls for, else patrols.
// - A patrol that arrives chooses its next target and steps toward it at once, but re-chooses at most once a
//   step: a new target within the arrival radius too (the same box or door drawn again, the last open boxes side
//   by side, a single door) is left to the next step, so a step always ends.
class Main_StateBase : public FSM::Main_StateBase {
public:
    FSM::State Update_CheckSubState() override;

protected:
    // The hunter's AI (every hunter state belongs to one).
    AI& hunter() const;
};

}  // namespace Orvane::PlayStage::Role::AI::Hunter::States
