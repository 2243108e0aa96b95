/*
 * Grows the object by its y scale in fixed steps, then schedules its removal. Start flattens it
 * and turns growing_ on. FixedUpdate acts only while that is on and turns it off at full height,
 * so the removal timer is set once.
 */
#include "game/stage/mono/Cube.h"

#include "framework/core/timer/Timer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

#include <algorithm>

namespace Orvane::PlayStage::Mono {

void Cube::Start() {
    GetTransform().LocalScale({1, 0, 1});
    grownFor_ = 0;
    growing_ = true;
}

void Cube::FixedUpdate() {
    if (!growing_) return;
    grownFor_ += static_cast<float>(engine::Time::FixedDeltaTime());
    // With scaleTime 0.2, 0.1 seconds give a share of 0.5, which OutQuad eases to a height of
    // 0.75. A scaleTime of 0 or less stands it up in one step.
    const float share = scaleTime > 0 ? std::min(1.0f, grownFor_ / scaleTime) : 1.0f;
    engine::Vector3 scale = GetTransform().LocalScale();
    scale.y = engine::Eased(engine::Ease::OutQuad, share);
    GetTransform().LocalScale(scale);
    if (share < 1) return;
    growing_ = false;
    grown_ = true;
    removeTimer_ = Timer::SetTimeOut(
        [self = engine::Ref<Cube>(*this)] {
            if (!self) return;
            self->removeTimer_ = -1;
            engine::Destroy(engine::Ref<engine::SceneObject>(self->Owner()));
        },
        delayTime);
}

void Cube::OnDestroy() {
    Timer::ClearTimer(removeTimer_);
    removeTimer_ = -1;
}

}  // namespace Orvane::PlayStage::Mono
