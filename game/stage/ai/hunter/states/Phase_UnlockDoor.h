#pragma once

#include "game/stage/ai/hunter/states/Main_StateBase.h"
#include "game/stage/objects/EscapeDoor.h"
#include "engine/core/Ref.h"

namespace Orvane::PlayStage::Role::AI::Hunter::States {

// Patrol of the door phase: straight for the outdoor anchor of a random escape door, open or not; within kReach
// of it the hunter counts as there and picks the next door.
class Phase_UnlockDoor : public Main_StateBase {
public:
    static constexpr float kReach = 4;  // arrival radius at an outdoor anchor

    engine::Ref<EscapeDoor> door;  // the door patrolled to; kept between starts

    // 0.5 s.
    float createNewRefreshRate() override { return 0.5f; }
    void Update_Main() override;
};

}  // namespace Orvane::PlayStage::Role::AI::Hunter::States
