#pragma once

#include "game/stage/role/RoleBase.h"
#include "framework/core/fsm/EnumFSM_Context.h"
#include "engine/core/Ref.h"

namespace Orvane::PlayStage::Role::AI {
class Base;
}

namespace Orvane::PlayStage::Role::AI::FSM {

class Base;

// The record the states of one AI share. owner and fsm are set once by the machine's Init and live as long as
// the AI (which owns the machine, which owns the states, which share this record).
class Context : public EnumFSM_Context::Context<AI::Base*> {
public:
    FSM::Base* fsm = nullptr;
    engine::Ref<RoleBase> targetRole;         // escaper: the hunter it flees from; hunter: the escaper it chases
    engine::Ref<RoleBase> knockedTargetRole;  // hunter: the knocked escaper it goes to catch
};

}  // namespace Orvane::PlayStage::Role::AI::FSM
