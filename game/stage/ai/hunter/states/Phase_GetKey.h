#pragma once

#include "game/stage/ai/hunter/states/Main_StateBase.h"
#include "game/stage/objects/KeyBox.h"
#include "engine/core/Ref.h"

namespace Orvane::PlayStage::Role::AI::Hunter::States {

// Patrol of the key phase: toward a random unfinished key box, to a point KeyBoxRange short of it; within
// KeyBoxRange + 5 of it the hunter counts as there and picks the next box.
class Phase_GetKey : public Main_StateBase {
public:
    static constexpr float kReach = KeyBoxRange + 5;  // arrival radius at a box

    engine::Ref<KeyBox> keyBox;  // the box patrolled to; kept between starts

    // 0.5 to 1.5 s.
    float createNewRefreshRate() override;
    void Update_Main() override;
};

}  // namespace Orvane::PlayStage::Role::AI::Hunter::States
