#include "game/stage/hud/HeadPanel.h"

#include "game/stage/buff/BuffBase.h"
#include "game/stage/buff/BuffDict.h"
#include "game/stage/role/Model.h"
#include "game/stage/role/RoleBase.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

#include <string>

namespace Orvane::PlayStage {

namespace {
using HpHandler = IObservable<std::int32_t>::Handler;
}

void HeadPanel::OnInit(RoleBase& owner) {
    OnRoleGone();
    // Tilted like the stage camera's pitch, so the panel faces it; the role's root never turns.
    GetTransform().Rotation(engine::Quaternion::Euler(45, 0, 0));
    const std::shared_ptr<Role::Model>& model = owner.model;
    if (hpSld && hpSld->fillRect && model) {
        if (auto fill = hpSld->fillRect->Owner().GetComponent<engine::Image>())
            fill->color = model->isLineupWithPlayer ? kFriendFill : kFoeFill;
    }
    role = engine::Ref<RoleBase>(owner);
    if (buffPanel) buffPanel->OnInit(owner);
    if (readablePanel) readablePanel->OnInit();
    // Each bar follows its buff's duration and lets go of it by itself (it unsubscribes when destroyed, and
    // never touches a timer that went first).
    const auto bind = [&](const engine::Ref<CDTimerItem>& bar, Buff::Type type) {
        if (!bar) return;
        Buff::Base* buff = owner.buffs ? owner.buffs->Find(type) : nullptr;
        bar->OnInit(buff ? &buff->cdTimer : nullptr);
        if (buff) bars_.emplace_back(bar, engine::Ref<Buff::Base>(*buff));
    };
    bind(lockCdBar, Buff::Type::CDCrawl);
    bind(dressCdBar, Buff::Type::Dress);
    bind(driveCdBar, Buff::Type::Drive);
    if (!model) return;
    model_ = model;
    maxhp_ = model->maxhp;
    model->hp.OnAndInit(HpHandler::Bind<&HeadPanel::On_hp_VC>(*this));
}

void HeadPanel::OnShow() { Owner().SetActive(true); }

void HeadPanel::OnHide() { Owner().SetActive(false); }

void HeadPanel::On_hp_VC(const std::int32_t& nv, const std::int32_t& ov) {
    SetHp(ov);
    const std::int32_t from = ov;
    // The panel is the tween's target: a count still running when the panel goes never touches it.
    hpST.tween(
        engine::Tweens::To<int>(*this, [from] { return from; }, [this](int hp) { SetHp(hp); }, nv, hpTweenSeconds));
}

void HeadPanel::SetHp(std::int32_t hp) {
    if (hpTxt) hpTxt->text = std::to_string(hp);
    if (hpSld) hpSld->Value(maxhp_ > 0 ? static_cast<float>(hp) / static_cast<float>(maxhp_) : 0.0f);
}

void HeadPanel::ShowBullets(bool isOn) {
    if (bulletPanel) bulletPanel->Owner().SetActive(isOn);
}

void HeadPanel::OnRoleGone() {
    if (auto model = model_.lock()) model->hp.Off(HpHandler::Bind<&HeadPanel::On_hp_VC>(*this));
    model_.reset();
    hpST.Dispose();
    if (buffPanel) buffPanel->Unbind();
    if (bulletPanel) bulletPanel->Unbind();
    UnbindBars();
    role = {};
}

void HeadPanel::UnbindBars() {
    for (auto& [bar, buff] : bars_)
        if (bar && buff) bar->Listen(false, buff->cdTimer);
    bars_.clear();
}

void HeadPanel::OnDestroy() { OnRoleGone(); }

}  // namespace Orvane::PlayStage
