/*
 * Admits escapers only and, once read, removes its whole scene object through a one-shot timer
 * that destruction cancels.
 */
#include "game/stage/objects/HunterReadable.h"

#include "game/stage/role/RoleBase.h"
#include "framework/core/timer/Timer.h"
#include "engine/core/SceneObject.h"

namespace Orvane::PlayStage::Role {

bool HunterReadable::InOutFilter(RoleBase& role, bool) { return role.isEscaper(); }

void HunterReadable::OnReadFinish() {
    ItemReadable::OnReadFinish();
    // A repeated finish restarts the delay, so at most one removal is pending.
    Timer::ClearTimer(removeTimer_);
    removeTimer_ = Timer::SetTimeOut(
        [self = engine::Ref<HunterReadable>(*this)] {
            if (self) engine::Destroy(engine::Ref<engine::SceneObject>(self->Owner()));
        },
        openAnimeTime);
}

void HunterReadable::OnDestroy() {
    Timer::ClearTimer(removeTimer_);
    removeTimer_ = -1;
    ItemReadable::OnDestroy();
}

}  // namespace Orvane::PlayStage::Role
