/*
 * Joins the HUD's controls to the role's input lists and keeps the buttons in step with what the
 * role can do. SetIc subscribes to a control set and Unbind takes those subscriptions back, both
 * on a change of set and on destruction. Stick and keyboard share one moving state: stickOn_ and
 * keysOn_ record who is holding, so a start is raised by the first device and a stop by the last.
 * The Show methods record their state before touching the HUD, so it can be read without one.
 */
#include "game/stage/role/input/UIInputCtrler.h"

#include "game/stage/role/BulletCtrler.h"
#include "game/stage/role/Model.h"
#include "game/stage/role/RoleBase.h"
#include "engine/base/Log.h"
#include "engine/core/Delegate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

#include <utility>

namespace Orvane::PlayStage::Role::Act {

namespace {

using JoyMove = engine::Delegate<void(engine::Vector2)>;
using Action = engine::Delegate<void()>;
using CountHandler = engine::Delegate<void(const std::int32_t&, const std::int32_t&)>;

// The cast picks the one-argument OnMove among its overloads. SetIc and Unbind both build the
// handler here, so the one removed equals the one added.
JoyMove MoveHandler(UIInputCtrler& self) {
    return JoyMove::Bind<static_cast<void (UIInputCtrler::*)(engine::Vector2)>(&UIInputCtrler::OnMove)>(self);
}

}  // namespace

UIInputCtrler::~UIInputCtrler() = default;

void UIInputCtrler::Show(const engine::Component* part, bool isOn) {
    if (part != nullptr) part->Owner().SetActive(isOn);
}

void UIInputCtrler::SetIc(const engine::Ref<InputCollect>& collect) {
    Unbind();
    // Runs after Unbind but before the new set is bound; if a key is still held, OnStickEnd leaves
    // the role moving.
    if (stickOn_) OnStickEnd();  // a stick held on the old set will never say it was let go
    ic = collect;
    if (!ic) return;
    if (ic->joystickA) {
        ic->joystickA->onMove.Add(MoveHandler(*this));
        ic->joystickA->onMoveStart.Add(Action::Bind<&UIInputCtrler::OnStickStart>(*this));
        ic->joystickA->onMoveEnd.Add(Action::Bind<&UIInputCtrler::OnStickEnd>(*this));
    }
    // The buttons hold their actions; each checks that this controller still lives.
    const engine::Ref<UIInputCtrler> self(*this);
    auto tap = [self](void (UIInputCtrler::*handler)()) {
        return [self, handler] {
            if (self) ((*self).*handler)();
        };
    };
    if (ic->jumpBtn) ic->jumpBtn->SetOnClick(tap(&UIInputCtrler::On_jumpBtn_Tap));
    if (ic->fireBtn) ic->fireBtn->SetOnClick(tap(&UIInputCtrler::On_fireBtn_Tap));
    if (ic->loadBtn) ic->loadBtn->SetOnClick(tap(&UIInputCtrler::On_loadBtn_Tap));
    if (ic->driveBtn) ic->driveBtn->SetOnClick(tap(&UIInputCtrler::On_driveBtn_Tap));
    if (ic->trapBtn) ic->trapBtn->onClick.Add(Action::Bind<&UIInputCtrler::On_trapBtn_Tap>(*this));
    if (ic->dressBtn) ic->dressBtn->onClick.Add(Action::Bind<&UIInputCtrler::On_dressBtn_Tap>(*this));
    if (ic->releaseBtn) ic->releaseBtn->onClick.Add(Action::Bind<&UIInputCtrler::On_releaseBtn_Tap>(*this));

    // These four start hidden for either side and are shown later by the role's state. They are
    // handled before the role check so that a controller without a role hides them too.
    Show(ic->dressBtn.Get(), false);
    Show(ic->driveBtn.Get(), false);
    Show(ic->loadBtn.Get(), false);
    Show(ic->releaseBtn.Get(), false);
    if (!role) {
        engine::Log::Error("[UIInputCtrler] [{}] drives no role, showing no side's buttons", Owner().Name());
        return;
    }
    // A hunter loses the jump button and follows the trap count; any other role loses fire and
    // trap but keeps jump.
    if (role->isHunter()) {
        Show(ic->jumpBtn.Get(), false);
        if (role->model) {
            // Keeps the very model subscribed to, so Unbind removes the handler from that one even
            // if the role's model has changed since.
            trapModel_ = role->model;
            trapModel_->trapCount.ListenAndInit(true, CountHandler::Bind<&UIInputCtrler::On_trapCount_VC>(*this));
        }
    } else {
        Show(ic->fireBtn.Get(), false);
        Show(ic->trapBtn.Get(), false);
    }
    if (role->gunCard && role->bullet && ic->fireBtn) ic->fireBtn->SetTimer(role->bullet->timer);
}

void UIInputCtrler::SetItemCards(const ItemCard::Base::Dict& cards) {
    // The old buttons go back to their pool before it is dropped, and items is emptied so it holds
    // none of them. This happens even when the new cards cannot be shown.
    if (pool_) pool_->RecycleAll();
    pool_.reset();
    items.clear();
    if (!ic || !ic->itemCard) {
        if (!cards.empty())
            engine::Log::Error("[UIInputCtrler] [{}] has no card button to show cards with", Owner().Name());
        return;
    }
    pool_ = std::make_unique<ComponentPool<ItemCardBtn>>(ic->itemCard, true);
    for (const auto& [type, ctrler] : cards) {
        engine::Ref<ItemCardBtn> btn = pool_->Get();
        items[type] = btn;
        btn->Init(ctrler);
    }
}

void UIInputCtrler::Unbind() {
    // Done before the check on ic, since the model's subscription has to go whether or not the
    // control set still exists.
    if (trapModel_) trapModel_->trapCount.Listen(false, CountHandler::Bind<&UIInputCtrler::On_trapCount_VC>(*this));
    trapModel_.reset();
    if (!ic) return;
    if (ic->joystickA) {
        ic->joystickA->onMove.Remove(MoveHandler(*this));
        ic->joystickA->onMoveStart.Remove(Action::Bind<&UIInputCtrler::OnStickStart>(*this));
        ic->joystickA->onMoveEnd.Remove(Action::Bind<&UIInputCtrler::OnStickEnd>(*this));
    }
    if (ic->trapBtn) ic->trapBtn->onClick.Remove(Action::Bind<&UIInputCtrler::On_trapBtn_Tap>(*this));
    if (ic->dressBtn) ic->dressBtn->onClick.Remove(Action::Bind<&UIInputCtrler::On_dressBtn_Tap>(*this));
    if (ic->releaseBtn) ic->releaseBtn->onClick.Remove(Action::Bind<&UIInputCtrler::On_releaseBtn_Tap>(*this));
    ic = {};
}

void UIInputCtrler::OnDestroy() { Unbind(); }

// ==== the HUD's handlers ====

void UIInputCtrler::OnMove(engine::Vector2 v) {
    // The direction is stored even while the keys steer, so OnKeyMoveEnd can resume it. A stick at
    // (0.3, 0.4) gives (0.6, 0.8), and a centred one gives zero without being normalised.
    stickDir_ = v.sqrMagnitude() > 0 ? v.normalized() : engine::Vector2{};
    if (keysOn_ || onMove.Count() == 0) return;  // the keys steer while held
    InputCtrler::OnMove(stickDir_.x, stickDir_.y, static_cast<float>(engine::Time::DeltaTime()));
}

void UIInputCtrler::OnStickStart() {
    stickOn_ = true;
    // A key may have started the move already; the check keeps handlers from hearing a second
    // start.
    if (!isMoving()) OnMoveStart();
}

void UIInputCtrler::OnStickEnd() {
    stickOn_ = false;
    stickDir_ = {};
    // With a key still held the role goes on moving, and OnKeyMoveEnd raises the stop later
    // because stickOn_ is false by then.
    if (!keysOn_ && isMoving()) OnMoveEnd();
}

void UIInputCtrler::OnKeyMoveStart() {
    keysOn_ = true;
    if (!isMoving()) OnMoveStart();
}

void UIInputCtrler::OnKeyMove(float x, float y, float dt) {
    if (onMove.Count() > 0) InputCtrler::OnMove(x, y, dt);
}

void UIInputCtrler::OnKeyMoveEnd() {
    keysOn_ = false;
    // Sends the stored direction at once instead of waiting for the stick's next output; no stop
    // is raised, as the role never stood still.
    if (stickOn_)
        OnMove(stickDir_);  // back to the stick's way (a stick at its centre stands)
    else if (isMoving())
        OnMoveEnd();
}

void UIInputCtrler::On_jumpBtn_Tap() { onJumpStart.Raise(); }

void UIInputCtrler::On_fireBtn_Tap() { onAttake.Raise(0, 0); }

void UIInputCtrler::On_loadBtn_Tap() {
    if (role && role->bullet) role->bullet->SetBullet(4);
}

void UIInputCtrler::On_dressBtn_Tap() {
    // The button goes away only when the role reports that the item was used; a refused use leaves
    // it for another tap.
    if (role && role->OnUseDressItem() && ic) {
        Show(ic->dressBtn.Get(), false);
        dressItemShown_ = false;
    }
}

void UIInputCtrler::On_releaseBtn_Tap() {
    if (role) role->ReleaseAllDrags();
    ShowReleaseDrag(false);
}

void UIInputCtrler::On_trapBtn_Tap() {
    if (role) role->SetTrap();
}

void UIInputCtrler::On_trapCount_VC(const std::int32_t& nv, const std::int32_t&) {
    if (!ic) return;
    if (ic->trapCountTxt) ic->trapCountTxt->text = fmt::format("{}", nv);
    // A count of 3 shows the button with the text "3"; a count of 0 hides it.
    Show(ic->trapBtn.Get(), nv != 0);
}

// ==== shown by the role and the cards ====

void UIInputCtrler::ShowWeapon(bool isOn) {
    // Recorded before the check on ic, so isWeaponShown() also answers for a role without a HUD.
    weaponShown_ = isOn;
    if (!ic) return;
    Show(ic->fireBtn.Get(), isOn);
    if (role && role->isEscaper()) Show(ic->loadBtn.Get(), isOn);
}

void UIInputCtrler::ShowReleaseDrag(bool isOn) {
    releaseDragShown_ = isOn;
    if (ic) Show(ic->releaseBtn.Get(), isOn);
}

void UIInputCtrler::ShowDressItem(std::shared_ptr<const engine::Sprite> sp) {
    dressItemShown_ = true;
    dressItemSp_ = std::move(sp);
    if (!ic) return;
    if (ic->dressIcon) ic->dressIcon->sprite = dressItemSp_;
    Show(ic->dressBtn.Get(), true);
}

}  // namespace Orvane::PlayStage::Role::Act
