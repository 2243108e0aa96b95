/*
 * Draws one loadout slot and handles the tap that puts a card into it. SetInfo and InitCard both
 * store the model and draw it through UpdateShow and SetState, but only SetInfo records m_State,
 * which ClickEchange reads. A tap in exchange mode has the panel remove the slot's old card,
 * reports the exchange to the panel, then redraws the slot from the panel's chosen model. Update
 * runs a timer that starts the jiggle through DoShake.
 */
#include "game/screens/cards/BottomItemCard.h"

#include "game/screens/cards/CardViews.h"
#include "game/screens/panels/ItemCardPanel.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/ModelItemCard.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include <cmath>
#include <numbers>

namespace Orvane::UI {

namespace {

constexpr const char* kEmptyFrame = "Sprite/ItemQuality/daojukuang-4";
constexpr float kIconScale = 0.7f;
constexpr float kShakeEvery = 1.0f;
constexpr double kShakeSeconds = 0.1;
constexpr float kShakeStrength = 20;
constexpr int kShakeVibrato = 2;

void Show(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}
// Switches the component's whole object, not just the component; an unset reference is skipped.
template <class T>
void Show(const engine::Ref<T>& c, bool on) {
    if (c) c->Owner().SetActive(on);
}

}  // namespace

void BottomItemCard::Awake() {
    ExchangeBtn = Owner().GetComponent<UIButton>();
    if (ExchangeBtn) ExchangeBtn->AddClick(UIButton::Callback::Bind<&BottomItemCard::ClickEchange>(*this));
    // Stays empty when the transform is not a RectTransform, and DoShake then does nothing.
    m_Rect = engine::RefCast<engine::RectTransform>(engine::Ref<engine::Transform>(GetTransform()));
}

void BottomItemCard::SetPanel(ItemCardPanel* p, std::int32_t index) {
    Panel = p;
    index_ = index;
}

void BottomItemCard::SetInfo(std::shared_ptr<Model::ItemCard::Base> model, bool islock) {
    m_Scale = kIconScale;
    UpdateShow(model);
    // Moved only after UpdateShow has read it.
    m_Model = std::move(model);
    m_IsLock = islock;
    ShowHeight(false);
    // CheckState reads m_Model and m_IsLock, so both are stored first. With islock the slot shows
    // the lock even when it has a model.
    m_State = islock ? BottomState::Lock : CheckState();
    SetState(m_State);
}

// Leaves m_State as it was: on a slot that never had SetInfo that is Lock, where ClickEchange
// stops at its first check.
void BottomItemCard::InitCard(std::shared_ptr<Model::ItemCard::Base> model, bool islock, BottomState state) {
    // Covers a call that comes before Awake has fetched the button.
    if (!ExchangeBtn) ExchangeBtn = Owner().GetComponent<UIButton>();
    if (ExchangeBtn) ExchangeBtn->Interactable(false);
    m_Scale = kIconScale;
    UpdateShow(model);
    m_Model = std::move(model);
    m_IsLock = islock;
    ShowHeight(false);
    SetState(state);
}

void BottomItemCard::ShowHeight(bool show) {
    if (!HeightLightBorder) return;
    engine::Color c = HeightLightBorder->color;
    c.a = show ? 1.0f : 0.0f;
    HeightLightBorder->color = c;
}

void BottomItemCard::PlayAni(bool play) {
    if (engine::Ref<engine::Animator> ani = Owner().GetComponent<engine::Animator>())
        ani->SetTrigger(play ? "shake" : "stop");
}

void BottomItemCard::UpdateShow(const std::shared_ptr<Model::ItemCard::Base>& model) {
    // The icon keeps its last sprite here; it disappears because SetState hides it for Empty and
    // Lock.
    if (!model) {
        CardViews::SetSprite(QualityBg, kEmptyFrame);
        m_NameId.clear();
        return;
    }
    CardViews::SetSprite(QualityBg, CardViews::QualityPath(*model));
    m_NameId = model->config->id;
    CardViews::SetIcon(ItemIcon, m_NameId);
    // Scales on top of the native size SetIcon gave: at 0.7 an icon 100 wide shows 70 wide.
    if (ItemIcon) ItemIcon->GetTransform().LocalScale(engine::Vector3(1, 1, 1) * m_Scale);
}

void BottomItemCard::SetState(BottomState state) {
    switch (state) {
        case BottomState::Use:
            Show(ItemIcon, true);
            Show(LockObject, false);
            Show(EmptyTxt, false);
            break;
        case BottomState::Lock:
            Show(LockObject, true);
            Show(ItemIcon, false);
            Show(EmptyTxt, false);
            break;
        case BottomState::Empty:
            Show(EmptyTxt, true);
            Show(ItemIcon, false);
            Show(LockObject, false);
            break;
    }
}

// Without a model, a call from SetInfo gives Empty, since m_IsLock is false there. A model gives
// Use only if the manager holds an unlocked card with the same config id, otherwise Lock.
BottomState BottomItemCard::CheckState() const {
    if (!m_Model) return m_IsLock ? BottomState::Lock : BottomState::Empty;
    for (const auto& [type, model] : ItemCard::Mgr::myModels())
        if (model->config->id == m_Model->config->id && model->data->isUnlock()) return BottomState::Use;
    return BottomState::Lock;
}

void BottomItemCard::ClickEchange() {
    if (m_State == BottomState::Lock) {
        engine::Log::Error("Locking");
        return;
    }
    if (!Panel || !Panel->IsExchange) return;
    if (m_State == BottomState::Use) {
        // The hunter always carries its rocket launcher.
        if (!Panel->isJudge_thief && m_NameId == "1003") return;
        const auto& byId = ItemCard::Mgr::myModelsFromId();
        // std::stoi throws on text that is not a number, so it runs only for ids the manager
        // knows. An unknown id skips both removals and the exchange still goes on.
        if (auto found = byId.find(m_NameId); found != byId.end()) {
            Panel->RemoveCurrentUseItem(m_NameId);
            Panel->RemoveIDInList(std::stoi(m_NameId));
        }
    }
    Panel->ExchangeModelSuccess();
    // Read after ExchangeModelSuccess, which must therefore leave the chosen model set; a null one
    // would turn the slot Empty.
    SetInfo(Panel->m_CurrentClickModel, false);
    // Comes last because SetInfo switches the highlight off.
    ShowHeight(true);
}

void BottomItemCard::Update() {
    shakeIn_ -= static_cast<float>(engine::Time::DeltaTime());
    if (shakeIn_ > 0) return;
    // Adding the period keeps the overshoot: with 0.02 s left, a 0.05 s frame gives -0.03, then
    // 0.97 to the next check.
    shakeIn_ += kShakeEvery;
    DoShake();
}

void BottomItemCard::DoShake() {
    if (m_IsLock || !Panel || !Panel->IsExchange || !m_Rect) return;
    // Ends a running shake before home is read; a home read in mid-swing would become the place
    // the slot settles at.
    engine::Tweens::Kill(*m_Rect, true);
    const engine::Vector2 home = m_Rect->AnchoredPosition();
    const engine::Ref<engine::RectTransform> rect = m_Rect;
    // Fading shakes: vibrato swings to either side, each turned a little off the last.
    engine::Tweens::To<float>(
        *m_Rect, [] { return 0.0f; },
        [rect, home](float t) {
            // At t = 0.125 the sine is 1, so the swing is 20 * 0.875 = 17.5 to one side; at t =
            // 0.375 it is -12.5. At t = 1 it is 0 and the slot is back at home.
            const float left = 1 - t;
            const float angle = t * static_cast<float>(kShakeVibrato) * 2 * std::numbers::pi_v<float>;
            const float turn = std::numbers::pi_v<float> / 4 * t;
            const float swing = std::sin(angle) * kShakeStrength * left;
            rect->AnchoredPosition(home + engine::Vector2(swing * std::cos(turn), swing * std::sin(turn)));
        },
        1.0f, kShakeSeconds);
}

}  // namespace Orvane::UI
