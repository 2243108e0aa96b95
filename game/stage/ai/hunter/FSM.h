#pragma once

#include "game/stage/ai/fsm/Base.h"

namespace Orvane::PlayStage::Role::AI::Hunter {

// The hunter's state machine: the common states and the hunter's own.
class _FSM : public FSM::Base {
public:
    // The hunter's own states.
    static const StateMap& _ExStateDict();
    const StateMap* ExStateDict() const override { return &_ExStateDict(); }
};

}  // namespace Orvane::PlayStage::Role::AI::Hunter
