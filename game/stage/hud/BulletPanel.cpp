/*
 * Draws a magazine's count as a row of two-state images. Init moves the subscription from the old
 * magazine to the new one, and a change of count then repaints the whole row through Show.
 */
#include "game/stage/hud/BulletPanel.h"

#include "game/stage/role/BulletCtrler.h"
#include "engine/core/SceneObject.h"

namespace Orvane::PlayStage {

namespace {
using CountHandler = IObservable<std::int32_t>::Handler;
}

void BulletPanel::Init(BulletCtrler& ctrler) {
    Owner().SetActive(false);
    if (auto old = ctrler_.lock()) old->bullet.Off(CountHandler::Bind<&BulletPanel::On_bullet_VC>(*this));
    ctrler_ = ctrler.weak_from_this();
    ctrler.bullet.On(CountHandler::Bind<&BulletPanel::On_bullet_VC>(*this));
}

void BulletPanel::Show(std::int32_t count) {
    // With 5 images and a count of 2, images 0 and 1 are loaded and 2 to 4 empty; a count above
    // the row's size loads all, one of 0 or less none.
    for (std::size_t i = 0; i < bullets.size(); ++i)
        if (bullets[i]) bullets[i]->sprite = static_cast<std::int32_t>(i) < count ? bOnSp : bOffSp;
}

void BulletPanel::On_bullet_VC(const std::int32_t& nv, const std::int32_t&) { Show(nv); }

void BulletPanel::OnDestroy() {
    if (auto ctrler = ctrler_.lock()) ctrler->bullet.Off(CountHandler::Bind<&BulletPanel::On_bullet_VC>(*this));
    ctrler_.reset();
}

}  // namespace Orvane::PlayStage
