#include "game/stage/ai/hunter/states/Phase_GetKey.h"

#include "game/stage/objects/KeyBox.h"
#include "engine/core/Random.h"

namespace Orvane::PlayStage::Role::AI::Hunter::States {

float Phase_GetKey::createNewRefreshRate() { return engine::Random::Range(0.5f, 1.5f); }

void Phase_GetKey::Update_Main() {
    bool rechosen = false;
    for (;;) {
        if (!keyBox || keyBox->isFinish.Value()) keyBox = RandomLockedKeyBox();
        if (!keyBox) return;
        if (!NavWith(keyBox.Get(), KeyBoxRange, kReach)) return;
        // There already: the next box is this step's, at most once (see Main_StateBase).
        if (rechosen) return;
        keyBox = {};
        rechosen = true;
    }
}

}  // namespace Orvane::PlayStage::Role::AI::Hunter::States
