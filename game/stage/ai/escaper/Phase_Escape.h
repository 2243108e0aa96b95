#pragma once

#include "game/stage/ai/escaper/Main_StateBase.h"

namespace Orvane::PlayStage::Role::AI::Escaper::States {

// Phase Escape: runs for the exit, re-aiming at every step whether the role is moving or not; touching the exit
// takes the role out of the match, which ends the AI.
class Phase_Escape : public Main_StateBase {
public:
    static constexpr float kRefreshRate = 0.25f;

    float createNewRefreshRate() override { return kRefreshRate; }
    void Update_Main() override;
};

}  // namespace Orvane::PlayStage::Role::AI::Escaper::States
