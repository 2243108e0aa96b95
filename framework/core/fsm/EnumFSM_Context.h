#pragma once

#include "framework/core/fsm/EnumFSM.h"
#include "engine/base/Failure.h"

#include <memory>
#include <type_traits>

// The enum-keyed state machine with a context record that all states of one machine share, and an owner taken
// from it. Order of use: build the machine, make its context (set owner) and assign ctx; for each member build its
// state, Init it with the context and the member, register it; make the first switch with ChangeStateForce.
// The context is shared (the machine and its states hold it); the owner belongs to the code that built the machine.

namespace EnumFSM_Context {

// The record shared by the states of one machine; subclasses add what their states share.
template <class T>
class Context {
public:
    virtual ~Context() = default;

    T owner{};  // the object the machine works for
};

template <engine::DescribedEnum TEnum, class TOwner, class TContext>
class StateMachine : public EnumFSM::StateMachine<TEnum> {
    static_assert(std::is_base_of_v<Context<TOwner>, TContext>,
                  "TContext derives from EnumFSM_Context::Context<TOwner>");

public:
    std::shared_ptr<TContext> ctx;  // assigned by the user before its states are initialised
};

template <engine::DescribedEnum TEnum, class TOwner, class TContext>
class State : public EnumFSM::State<TEnum> {
    static_assert(std::is_base_of_v<Context<TOwner>, TContext>,
                  "TContext derives from EnumFSM_Context::Context<TOwner>");

public:
    // Binds the state: type := state, then the context, then owner := the context's owner as it is now (a later
    // change of the context's owner does not reach the state); then OnInit. Returns the state itself.
    // MissingObject for a null context, before anything is set.
    virtual EnumFSM::State<TEnum>& Init(std::shared_ptr<TContext> context, TEnum state) {
        if (!context) throw engine::MissingObject("EnumFSM_Context: Init with a null context");
        this->type = state;
        ctx = std::move(context);
        owner = ctx->owner;
        OnInit();
        return *this;
    }

protected:
    // Runs once per Init, after the three fields are set.
    virtual void OnInit() {}

    std::shared_ptr<TContext> ctx;
    TOwner owner{};
};

}  // namespace EnumFSM_Context
