/*
 * Routes a button's clicks to one action, directly or through a cooldown. Awake settles which by
 * creating the timer or not, and OnClick then looks only at the timer, so a later change of cd
 * alters the length of a cooldown but not the mode.
 */
#include "game/stage/hud/DragableBtn.h"

#include "engine/core/Delegate.h"
#include "engine/core/SceneObject.h"

namespace Orvane::PlayStage {

void DragableBtn::Awake() {
    if (cd > 0) {
        timer = std::make_shared<Timer::CDTimer>();
        if (cdTimer) cdTimer->OnInit(timer.get());
    } else if (cdTimer) {
        cdTimer->Owner().SetActive(false);
    }
    if (btn) {
        btn->onClick.Add(engine::Delegate<void()>::Bind<&DragableBtn::OnClick>(*this));
        listened_ = true;
    }
}

void DragableBtn::OnDestroy() {
    if (listened_ && btn) btn->onClick.Remove(engine::Delegate<void()>::Bind<&DragableBtn::OnClick>(*this));
    listened_ = false;
    // The display unsubscribes itself; the timer's pending end goes with the timer.
}

void DragableBtn::SetTimer(Timer::CDTimer& outside) {
    if (cdTimer) cdTimer->OnInit(&outside);
}

void DragableBtn::OnClick() {
    if (timer) {
        OnCdTap();
        return;
    }
    if (onTap) onTap();
}

void DragableBtn::OnCdTap() {
    if (timer->isRunning()) return;
    // The timer starts before the action, so the cooldown already runs while the action does.
    timer->Set(cd, true);
    if (onTap) onTap();
}

}  // namespace Orvane::PlayStage
