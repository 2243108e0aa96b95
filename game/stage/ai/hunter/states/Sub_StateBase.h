#pragma once

#include "game/stage/ai/fsm/Sub_StateBase.h"

namespace Orvane::PlayStage::Role::AI::Hunter {
class AI;
}

namespace Orvane::PlayStage::Role::AI::Hunter::States {

// A sub-state of the hunter: each step asks the hunter's target check again; no target left returns to the main
// state of the phase at once, the own key does the state's work, another sub-state is switched to (the sub level
// is kept).
class Sub_StateBase : public FSM::Sub_StateBase {
public:
    void OnUpdate() override;
    // The sub-state called for (the hunter's target check).
    virtual FSM::State Update_CheckSubState();
    // The state's own work; empty in this base.
    virtual void Update_Main() {}

protected:
    // The hunter's AI (every hunter state belongs to one).
    AI& hunter() const;
};

}  // namespace Orvane::PlayStage::Role::AI::Hunter::States
