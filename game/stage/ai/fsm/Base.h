#pragma once

#include "game/stage/ai/fsm/Context.h"
#include "game/stage/ai/fsm/State.h"
#include "framework/core/fsm/EnumFSM_Context.h"

#include <map>
#include <memory>

namespace Orvane::PlayStage::Role::AI::FSM {

class StateBase;

// The state machine of one AI: the side's own states (ExStateDict) and the common ones (StateDict), one instance
// of each for the whole life of the AI, so a state's fields survive between its starts.
class Base : public EnumFSM_Context::StateMachine<State, AI::Base*, Context> {
public:
    // Makes a new state of one class.
    using Factory = std::shared_ptr<StateBase> (*)();
    // Key to state class; walked in key order.
    using StateMap = std::map<State, Factory>;

    template <class T>
    static std::shared_ptr<StateBase> Make() {
        return std::make_shared<T>();
    }

    // The common states: All_Empty and All_RandomMove.
    static const StateMap& StateDict();
    // The side's extra states; none in this base.
    virtual const StateMap* ExStateDict() const { return nullptr; }

    // Makes the context (owner ai, fsm this machine), builds, initialises and registers the side's states, then
    // the common states whose key the side did not take, and switches to All_Empty. Returns the machine.
    virtual Base& Init(AI::Base& ai);

    // The current state as an AI state; null before Init.
    StateBase* Current() const;
};

}  // namespace Orvane::PlayStage::Role::AI::FSM
