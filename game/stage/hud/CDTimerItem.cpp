/*
 * Runs a countdown of its own beside the timers it follows: their events only start and stop it,
 * while Update lowers the time left and hands the fraction to SetPcs. Listen keeps the list of
 * followed timers in step with the subscriptions, so that OnDestroy can undo them.
 */
#include "game/stage/hud/CDTimerItem.h"

#include "engine/core/Delegate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Orvane::PlayStage {

void CDTimerItem::OnInit(Timer::CDTimer* timer) {
    Hide();
    if (timer != nullptr) Listen(true, *timer);
}

void CDTimerItem::Listen(bool isOn, Timer::CDTimer& timer) {
    auto start = engine::Delegate<void(float)>::Bind<&CDTimerItem::On_Timer_CdStart>(*this);
    auto stop = engine::Delegate<void()>::Bind<&CDTimerItem::On_Timer_Stop>(*this);
    if (isOn) {
        timer.onStart.Add(start);
        timer.onKill.Add(stop);
        timer.onEnd.Add(stop);
        followed_.push_back({&timer, timer.Life()});
        return;
    }
    timer.onStart.Remove(start);
    timer.onKill.Remove(stop);
    timer.onEnd.Remove(stop);
    // Searches from the back, so the latest entry of a timer followed twice goes first;
    // next(found).base() is the forward iterator to that same element.
    auto found =
        std::find_if(followed_.rbegin(), followed_.rend(), [&](const Followed& f) { return f.timer == &timer; });
    if (found != followed_.rend()) followed_.erase(std::next(found).base());
}

void CDTimerItem::On_Timer_CdStart(float cd) {
    // NOTE: a length of 0 or less would divide by zero each frame (a NaN fill); such a cooldown is over before
    // anyone could read it, so it is not shown at all.
    if (!(std::isfinite(cd) && cd > 0)) {
        Hide();
        return;
    }
    totle = cur = cd;
    counting_ = true;
    SetPcs(1);
    Owner().SetActive(true);
}

// After 1 s of a 4 s cooldown this shows 3 / 4 = 0.75. Reaching 0 does not hide the display; the
// timer's end or kill does.
void CDTimerItem::OnStep(float dt) {
    cur -= dt;
    SetPcs(cur / totle);
}

void CDTimerItem::On_Timer_Stop() { Hide(); }

void CDTimerItem::Hide() {
    counting_ = false;
    Owner().SetActive(false);
}

void CDTimerItem::Update() {
    if (counting_) OnStep(static_cast<float>(engine::Time::DeltaTime()));
}

void CDTimerItem::OnDestroy() {
    // The list is moved out first because Listen(false) erases from followed_, which would upset a
    // loop running over it.
    const std::vector<Followed> followed = std::move(followed_);
    followed_.clear();
    for (const Followed& f : followed)
        if (f.life.Alive()) Listen(false, *f.timer);
    followed_.clear();
}

}  // namespace Orvane::PlayStage
