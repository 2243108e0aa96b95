/*
 * Builds a machine's states from two factory tables around one shared context, then enters the
 * idle state. The tables are static, while the context and the states belong to each machine.
 */
#include "game/stage/ai/fsm/Base.h"

#include "game/stage/ai/fsm/StateBase.h"
#include "game/stage/ai/fsm/states/All_Empty.h"
#include "game/stage/ai/fsm/states/All_RandomMove.h"

namespace Orvane::PlayStage::Role::AI::FSM {

const Base::StateMap& Base::StateDict() {
    static const StateMap map{
        {State::All_Empty, &Make<States::All_Empty>},
        {State::All_RandomMove, &Make<States::All_RandomMove>},
    };
    return map;
}

Base& Base::Init(AI::Base& ai) {
    ctx = std::make_shared<Context>();
    ctx->owner = &ai;
    ctx->fsm = this;
    const auto add = [this](State key, Factory make) {
        std::shared_ptr<StateBase> state = make();
        state->Init(ctx, key);
        RegisterState(std::move(state));
    };
    // The side's states go in first, so that the key test in the second loop lets them replace
    // common ones.
    if (const StateMap* extra = ExStateDict())
        for (const auto& [key, make] : *extra) add(key, make);
    for (const auto& [key, make] : StateDict())
        if (!stateMap.contains(key)) add(key, make);
    // Comes last because All_Empty must be registered before it can be entered.
    ChangeStateForce(State::All_Empty);
    return *this;
}

StateBase* Base::Current() const { return static_cast<StateBase*>(curState()); }

}  // namespace Orvane::PlayStage::Role::AI::FSM
