#pragma once

#include "engine/base/Failure.h"
#include "engine/reflect/Enum.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

// A state machine whose states are keyed by the members of an enumeration: one state object per member, a veto
// the current state may put on a switch, and start, update and end hooks.
// - The machine keeps no time and runs nothing by itself: its owner calls Update (or the current state's OnUpdate)
//   at its own pace and asks for switches.
// - Switches are not queued: a switch asked for from inside a hook runs at once, nested, and the machine ends in
//   the state switched to last.
// - Nothing is caught: a hook that throws leaves the switch where it stopped (after a failing OnEnd the old state
//   is still current; after a failing OnStart the new one already is).
// - Single-threaded.

namespace EnumFSM {

// One state: the member it stands for and its hooks, all empty by default.
template <engine::DescribedEnum T>
class State {
public:
    State() = default;
    virtual ~State() = default;

    // The member the state stands for and is registered under; T's zero value until the owner sets it.
    T type{};
    // The declared name of type (its decimal value when no member holds it).
    std::string name() const { return engine::EnumName(type); }

    // Asked of the current state before a guarded switch to type.
    virtual bool CanSwitchTo(T type) { return true; }
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnEnd() {}
};

template <engine::DescribedEnum T>
class StateMachine {
public:
    StateMachine() = default;
    virtual ~StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // The current state; null before the first switch. Valid as long as the machine, which never lets a state go.
    State<T>* curState() const { return curState_; }
    // The member of the current state, written on every switch; T's zero value before the first one.
    virtual T curStateType() const { return curStateType_; }

    // Adds state under its type; false, changing nothing, when that member has a state already. Never switches.
    // InvalidArgument for a null state.
    bool RegisterState(std::shared_ptr<State<T>> state) {
        if (!state) throw engine::InvalidArgument("EnumFSM: registering a null state");
        return stateMap.try_emplace(state->type, std::move(state)).second;
    }

    // The switch that asks no one: ends the current state if there is one, then makes the state of initState
    // current and starts it. Gives true. MissingKey, with no hook run, when initState has no state.
    bool ChangeStateForce(T initState) {
        State<T>& next = Registered(initState);
        if (curState_ != nullptr) curState_->OnEnd();
        SwitchTo(next);
        return true;
    }

    // The guarded switch: false, with no hook run, when name has no state; Usage when there is no current state
    // yet; false when the current state's CanSwitchTo refuses; otherwise ends the current state, makes the new one
    // current and starts it, and gives true. A switch to the current member ends and starts that state again.
    bool ChangeState(T name) {
        auto found = stateMap.find(name);
        if (found == stateMap.end()) return false;
        State<T>& current = Current("ChangeState");
        if (!current.CanSwitchTo(name)) return false;
        current.OnEnd();
        SwitchTo(*found->second);
        return true;
    }

    // Whether the current state's own type is state (whatever a subclass gives for curStateType). Usage when there
    // is no current state.
    bool IsCurState(T state) const { return Current("IsCurState").type == state; }

    // OnUpdate of the current state, once. Usage when there is no current state.
    void Update() { Current("Update").OnUpdate(); }

    // The member declared with exactly this name (case counts); InvalidArgument for any other text.
    static T Parse(std::string_view name) {
        for (const auto& member : engine::EnumMembers<T>())
            if (member.name == name) return member.value;
        throw engine::InvalidArgument(fmt::format("EnumFSM: [{}] names no state", name));
    }

protected:
    void curState(State<T>* state) { curState_ = state; }
    virtual void curStateType(T value) { curStateType_ = value; }

    std::map<T, std::shared_ptr<State<T>>> stateMap;  // at most one state per member; none is ever removed

private:
    State<T>& Registered(T key) const {
        auto found = stateMap.find(key);
        if (found == stateMap.end())
            throw engine::MissingKey(fmt::format("EnumFSM: no state is registered for [{}]", engine::EnumName(key)));
        return *found->second;
    }
    State<T>& Current(const char* operation) const {
        if (curState_ == nullptr)
            throw engine::Usage(fmt::format("EnumFSM: {} before the first switch: no current state", operation));
        return *curState_;
    }
    void SwitchTo(State<T>& next) {
        curState(&next);
        curStateType(next.type);
        next.OnStart();
    }

    State<T>* curState_ = nullptr;
    T curStateType_{};
};

}  // namespace EnumFSM
