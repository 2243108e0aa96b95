#pragma once

#include "game/stage/ai/Base.h"

namespace Orvane::PlayStage::Role::AI::Hunter {

// The AI of a computer-controlled hunter.
class AI : public Role::AI::Base {
public:
    void On_Phase_VC(Phase phase) override;
    std::unique_ptr<FSM::Base> CreateFSM() override;
};

}  // namespace Orvane::PlayStage::Role::AI::Hunter
