/*
 * Opens the chest once its read ends: OnReadFinish plays the clip, stops further reading and
 * starts the removal timer, which OnDestroy clears.
 */
#include "game/stage/objects/CoinBox.h"

#include "game/stage/role/RoleBase.h"
#include "framework/core/timer/Timer.h"
#include "engine/core/SceneObject.h"

namespace Orvane::PlayStage {

bool CoinBox::InOutFilter(RoleBase& role, bool) { return role.isEscaper(); }

void CoinBox::OnReadFinish() {
    ItemReadable::OnReadFinish();
    opened_ = true;
    if (anm) anm->Play(openAnimeName);
    if (readCld) readCld->Enabled(false);
    Timer::ClearTimer(removeTimer_);
    removeTimer_ = Timer::SetTimeOut(
        [self = engine::Ref<CoinBox>(*this)] {
            if (!self) return;
            // The timer has fired, so its id is forgotten before Destroy leads to OnDestroy, which
            // clears removeTimer_.
            self->removeTimer_ = -1;
            engine::Destroy(engine::Ref<engine::SceneObject>(self->Owner()));
        },
        openAnimeTime);
}

void CoinBox::OnDestroy() {
    Timer::ClearTimer(removeTimer_);
    removeTimer_ = -1;
    ItemReadable::OnDestroy();
}

}  // namespace Orvane::PlayStage
