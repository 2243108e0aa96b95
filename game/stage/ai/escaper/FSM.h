#pragma once

#include "game/stage/ai/fsm/Base.h"

namespace Orvane::PlayStage::Role::AI::Escaper {

// The escaper's state machine: the common states and the escaper's own.
class _FSM : public FSM::Base {
public:
    // The escaper's own states.
    static const StateMap& _ExStateDict();
    const StateMap* ExStateDict() const override { return &_ExStateDict(); }
};

}  // namespace Orvane::PlayStage::Role::AI::Escaper
