#include "game/stage/ai/hunter/AI.h"

#include "game/stage/ai/hunter/FSM.h"

namespace Orvane::PlayStage::Role::AI::Hunter {

const FSM::Base::StateMap& _FSM::_ExStateDict() {
    static const StateMap map{};
    return map;
}

void AI::On_Phase_VC(Phase phase) {}

std::unique_ptr<FSM::Base> AI::CreateFSM() {
    auto machine = std::make_unique<_FSM>();
    machine->Init(*this);
    return machine;
}

}  // namespace Orvane::PlayStage::Role::AI::Hunter
