#pragma once

#include "game/shell/model/ModelItemCard.h"
#include "framework/core/reactive/Observable.h"
#include "framework/core/timer/CDTimer.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>

namespace Orvane::PlayStage {

class RoleBase;
class BulletPanel;

// A role's gun magazine: at most maxBullet bullets and one timer that is both the shot cooldown and the reload.
// - Made by the role's OnCreate and bound by Init; a role without a gun card keeps an unbound magazine that
//   never fires.
// - Every shot starts the card's cooldown; the shot that empties the magazine starts the gun's reload time
//   instead. A hunter's magazine refills by itself when that reload ends; an escaper's waits for the load button
//   (SetBullet), and fires again only once the timer has run out in any case.
// - Owned by the role (shared); the timer's pending end is cleared when the magazine goes.
// - Main thread only.
class BulletCtrler : public std::enable_shared_from_this<BulletCtrler> {
public:
    static constexpr std::int32_t maxBullet = 4;
    static constexpr std::int32_t defaultReloadTime = 3;  // seconds, for a gun whose configuration names none

    BulletCtrler() = default;
    BulletCtrler(const BulletCtrler&) = delete;
    BulletCtrler& operator=(const BulletCtrler&) = delete;

    Observable<bool> enable{false};  // not read by anything
    Observable<std::int32_t> bullet{maxBullet};
    Timer::CDTimer timer;
    engine::Ref<RoleBase> role;  // the owner, once bound to its gun card
    engine::Ref<BulletPanel> ui;
    std::shared_ptr<Model::ItemCard::Gun> model;

    // Binds the magazine to owner's gun card, its head panel's bullet row and, for a hunter, its weapon. A role
    // without a gun card only has the row hidden.
    void Init(RoleBase& owner);
    // Takes one bullet and starts the timer; false, changing nothing, without a gun, with no bullet left or while
    // the timer runs.
    bool OnFire();
    // Fills the magazine.
    void SetBullet() { SetBullet(maxBullet); }
    // Sets the count, clamped to 0..maxBullet.
    void SetBullet(std::int32_t count);
    // Seconds after a shot that leaves bullets; after the last one, reloadTime().
    float cooldown() const;
    float reloadTime() const;

private:
    // A hunter's refill: the end of the reload that followed the last bullet finds the magazine empty.
    void OnTimerEnd();
};

}  // namespace Orvane::PlayStage
