#pragma once

#include "engine/reflect/Enum.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A state machine keyed by text names (an enumeration member stands for its member name): start it in one state,
// then each switch runs the end hook of the old state and the start hook of the new one. No veto, no transition
// rule: `from` is only read by canChangeFrom, a query for callers. Nothing is caught. Single-threaded.

namespace SimpleFSM {

class State {
public:
    // from: the names this state may be entered from; none means from any state.
    State(std::string name, std::optional<std::vector<std::string>> from);
    template <engine::DescribedEnum E>
    State(E name, std::optional<std::vector<std::string>> from) : State(engine::EnumName(name), std::move(from)) {}
    virtual ~State() = default;

    std::string stateName;
    std::optional<std::vector<std::string>> from;

    // True when from is none, else when some entry equals name exactly.
    bool canChangeFrom(std::string_view name) const;

    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onEnd() {}
};

class StateMachine {
public:
    StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // False, changing nothing, when a state has that name already. InvalidArgument for a null state.
    bool RegisterState(std::shared_ptr<State> state);
    // Makes the named state current and starts it, ending none (also when a state is current): false when no
    // state has that name.
    bool InitStateMachine(std::string_view initStateName);
    // False when no state has that name; Usage when the machine is not started; otherwise ends the current state,
    // makes the named one current and starts it (also when it is the current one), and gives true.
    bool ChangeState(std::string_view name);
    // Usage when the machine is not started.
    bool IsCurState(std::string_view stateName) const;
    // onUpdate of the current state; Usage when the machine is not started.
    void Update();

    template <engine::DescribedEnum E>
    bool InitStateMachine(E initStateName) {
        return InitStateMachine(engine::EnumName(initStateName));
    }
    template <engine::DescribedEnum E>
    bool ChangeState(E name) {
        return ChangeState(engine::EnumName(name));
    }
    template <engine::DescribedEnum E>
    bool IsCurState(E stateName) const {
        return IsCurState(engine::EnumName(stateName));
    }

private:
    State& Current(const char* operation) const;
    State* Find(std::string_view name) const;

    State* curState_ = nullptr;  // none until started; the machine keeps every registered state
    std::map<std::string, std::shared_ptr<State>, std::less<>> stateMap_;
};

}  // namespace SimpleFSM
