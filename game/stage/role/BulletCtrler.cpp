/*
 * Counts a gun's bullets and spaces its shots with one timer. Init ties it to the owner's gun card
 * and panel, OnFire spends a bullet and starts the timer, and the timer's end deals with an empty
 * gun.
 */
#include "game/stage/role/BulletCtrler.h"

#include "game/stage/card/Gun.h"
#include "game/stage/hud/BulletPanel.h"
#include "game/stage/hud/HeadPanel.h"
#include "game/stage/role/RoleBase.h"
#include "game/shell/config/ConfigItemCardKinds.h"

#include <algorithm>

namespace Orvane::PlayStage {

void BulletCtrler::Init(RoleBase& owner) {
    std::shared_ptr<Model::ItemCard::Gun> gun;
    if (owner.gunCard) gun = std::dynamic_pointer_cast<Model::ItemCard::Gun>(owner.gunCard->model);
    // Leaves before model is assigned; while model is null, OnFire refuses every shot.
    if (!gun || !gun->config) {
        if (owner.headPanel) owner.headPanel->ShowBullets(false);
        return;
    }
    role = engine::Ref<RoleBase>(owner);
    model = std::move(gun);
    if (owner.headPanel) ui = owner.headPanel->bulletPanel;
    if (ui) ui->Init(*this);
    if (!owner.isHunter()) return;
    owner.ShowWeapon(true, model->config->type, model->data ? model->data->useSkinId().Value() : std::string());
    // Subscribed for hunters only, so no other role's timer end reaches OnTimerEnd.
    timer.onEnd.Add(engine::Event<>::Handler::Bind<&BulletCtrler::OnTimerEnd>(*this));
}

bool BulletCtrler::OnFire() {
    if (!model || !model->config || bullet.Value() <= 0 || timer.isRunning()) return false;
    bullet.Value(bullet.Value() - 1);
    // cooldown() sees the lowered count: firing from 2 bullets waits the config's cd, firing from
    // 1 leaves 0 and waits reloadTime().
    timer.Set(cooldown(), true);
    return true;
}

void BulletCtrler::SetBullet(std::int32_t count) { bullet.Value(std::clamp(count, 0, maxBullet)); }

float BulletCtrler::cooldown() const {
    if (bullet.Value() <= 0) return reloadTime();
    return model && model->config ? static_cast<float>(model->config->cd) : 0.0f;
}

float BulletCtrler::reloadTime() const {
    const auto rpg = model ? std::dynamic_pointer_cast<const Config::ItemCard::RPG>(model->config) : nullptr;
    return static_cast<float>(rpg ? rpg->reloadTime : defaultReloadTime);
}

void BulletCtrler::OnTimerEnd() {
    // The timer also ends after ordinary shots, which leave bullets and change nothing here.
    if (bullet.Value() == 0) SetBullet();
}

}  // namespace Orvane::PlayStage
