/*
 * Keeps states in a name-keyed map and runs the hooks of one at a time. After registration
 * InitStateMachine picks the first state; from then on the other operations reach it through
 * Current. The raw current pointer stays valid because no method here removes or replaces a map
 * entry.
 */
#include "framework/core/fsm/SimpleFSM.h"

#include "engine/base/Failure.h"

#include <fmt/format.h>

#include <algorithm>

namespace SimpleFSM {

State::State(std::string name, std::optional<std::vector<std::string>> from)
    : stateName(std::move(name)), from(std::move(from)) {}

bool State::canChangeFrom(std::string_view name) const {
    if (!from) return true;
    return std::find(from->begin(), from->end(), name) != from->end();
}

bool StateMachine::RegisterState(std::shared_ptr<State> state) {
    if (!state) throw engine::InvalidArgument("SimpleFSM: registering a null state");
    std::string name = state->stateName;
    // The key is a copy, so changing stateName later does not move the entry.
    return stateMap_.try_emplace(std::move(name), std::move(state)).second;
}

bool StateMachine::InitStateMachine(std::string_view initStateName) {
    State* state = Find(initStateName);
    if (state == nullptr) return false;
    curState_ = state;
    state->onStart();
    return true;
}

bool StateMachine::ChangeState(std::string_view name) {
    State* next = Find(name);
    if (next == nullptr) return false;
    // Comes after the lookup, so an unknown name gives false even on a machine not yet started.
    // The old state is still current while its onEnd runs.
    Current("ChangeState").onEnd();
    curState_ = next;
    next->onStart();
    return true;
}

bool StateMachine::IsCurState(std::string_view stateName) const { return Current("IsCurState").stateName == stateName; }

void StateMachine::Update() { Current("Update").onUpdate(); }

State& StateMachine::Current(const char* operation) const {
    if (curState_ == nullptr)
        throw engine::Usage(fmt::format("SimpleFSM: {} before InitStateMachine: no current state", operation));
    return *curState_;
}

State* StateMachine::Find(std::string_view name) const {
    auto found = stateMap_.find(name);
    return found == stateMap_.end() ? nullptr : found->second.get();
}

}  // namespace SimpleFSM
