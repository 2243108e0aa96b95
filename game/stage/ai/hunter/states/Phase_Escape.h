#pragma once

#include "game/stage/ai/hunter/states/Main_StateBase.h"
#include "game/stage/objects/EscapeDoor.h"
#include "engine/core/Ref.h"

namespace Orvane::PlayStage::Role::AI::Hunter::States {

// Patrol of the escape phase: straight for the indoor anchor of a random escape door (chosen anew at each start),
// guarding the way to the exit; within kReach of it the hunter picks the next door.
class Phase_Escape : public Main_StateBase {
public:
    static constexpr float kReach = 2;  // arrival radius at an indoor anchor

    engine::Ref<EscapeDoor> door;  // the door patrolled to

    // 0.25 s.
    float createNewRefreshRate() override { return 0.25f; }
    void OnStart() override;
    void Update_Main() override;
};

}  // namespace Orvane::PlayStage::Role::AI::Hunter::States
