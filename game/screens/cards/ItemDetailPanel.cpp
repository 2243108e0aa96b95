/*
 * Shows one card in detail and keeps a turning preview of its model. SetInfo stores the card and
 * runs InitDetailPanel, which rereads the saved level and fragments, switches the object on,
 * starts drag input and ends in UpdateIconList for the attribute rows, the model and the in-use
 * state. InitDetailPanel can be run again alone as a refresh, as ClickAddExp does through a
 * callback. ClickBackToPanel undoes the opening: object off, drag input off, then the collection
 * is told to update.
 */
#include "game/screens/cards/ItemDetailPanel.h"

#include "game/screens/cards/CardViews.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/screens/panels/DrawCardPanel.h"
#include "game/screens/panels/ItemCardPanel.h"
#include "game/stage/mono/Cube.h"
#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/config/JsonManager.h"
#include "game/shell/data/DataItemCard.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/ModelItemCard.h"
#include "framework/core/res/ResMgr.h"
#include "framework/core/timer/Timer.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/core/math/Quaternion.h"

#include <fmt/format.h>

#include <algorithm>

namespace Orvane::UI {

namespace {

constexpr float kTurnPerSecond = -20;
constexpr float kSmallModel = 150;
constexpr float kModelScale = 300;

bool IsSmallModel(const std::string& id) { return id == "1006" || id == "1004" || id == "1001" || id == "1007"; }

}  // namespace

// Replaces each "{0}", so "+{0}% / {0}" with 2.5 becomes "+2.5% / 2.5". Text without the mark
// comes back unchanged.
std::string ItemDetailPanel::FillValue(const std::string& text, float value) {
    std::string out = text;
    const std::string value_text = fmt::format("{}", value);
    // The search resumes after the inserted number, so replaced text is not scanned again. The 3
    // is the length of "{0}".
    for (std::size_t at = 0; (at = out.find("{0}", at)) != std::string::npos; at += value_text.size())
        out.replace(at, 3, value_text);
    return out;
}

void ItemDetailPanel::Awake() {
    // The flag keeps a second run from adding the click handlers twice.
    if (bound_) return;
    bound_ = true;
    if (BackToPanel) BackToPanel->AddClick(UIButton::Callback::Bind<&ItemDetailPanel::ClickBackToPanel>(*this));
    if (AddExpBtn) AddExpBtn->AddClick(UIButton::Callback::Bind<&ItemDetailPanel::ClickAddExp>(*this));
    for (const engine::Ref<UIButton>& b : {Add_R_Btn, LevelUpBtn, LeftBtn, RightBtn})
        if (b) b->AddClick(UIButton::Callback(*this, [] {}));
}

// Scaling by the frame time keeps the speed the same at any frame rate: at RotateSpeed 1 a frame
// of 0.05 s turns the model by -1.
void ItemDetailPanel::Update() {
    if (ModelRoot)
        ModelRoot->Rotate(
            engine::Vector3(0, kTurnPerSecond * RotateSpeed * static_cast<float>(engine::Time::DeltaTime()), 0));
}

// The delta is already a distance moved, so it is not scaled by time. The minus makes a drag
// towards positive x turn the same way as the idle turn when RotateSpeed is positive.
void ItemDetailPanel::OnInputMove(engine::Vector2 delta) {
    if (ModelRoot) ModelRoot->Rotate(engine::Vector3(0, -(RotateSpeed * delta.x), 0));
}

// Repeated calls with the same value do nothing, which lets InitDetailPanel ask for input on every
// refresh without listening twice.
void ItemDetailPanel::Subscribe(bool on) {
    if (subscribed_ == on || !DragInput) return;
    subscribed_ = on;
    DragInput->Enabled(on);
    DragInput->listener().Listen(on, *this);
}

void ItemDetailPanel::SetInfo(ItemClickState state, std::shared_ptr<Model::ItemCard::Base> model) {
    m_CState = state;
    m_Model = std::move(model);
    InitDetailPanel();
}

void ItemDetailPanel::InitDetailPanel() {
    if (!m_Model) return;
    m_NameId = m_Model->config->id;
    if (ItemName) ItemName->text = m_Model->config->name;
    m_CurrentLv = UIFunctionRealization::GetSaveChange_Lv(m_NameId);
    if (ItemLvTxt) ItemLvTxt->text = CardViews::LevelText(m_CurrentLv);
    CardViews::SetIcon(ItemIcon, m_NameId);
    m_CardChip = UIFunctionRealization::GetSaveChange_Patch(m_NameId);
    // A need of 0 or less gives a full bar instead of a division by zero.
    const std::int32_t needed = CardViews::Needed(*m_Model, m_CurrentLv);
    if (ItemProgress) ItemProgress->text = fmt::format("{} / {}", m_CardChip, needed);
    if (ChipSlider)
        ChipSlider->fillAmount = needed > 0 ? static_cast<float>(m_CardChip) / static_cast<float>(needed) : 1;
    Owner().SetActive(true);
    Subscribe(true);
    // The root loses the turn built up by Update and dragging, so each card, and each refresh,
    // starts from the same side.
    if (ModelRoot) ModelRoot->LocalRotation(engine::Quaternion::identity);
    UpdateIconList();
}

void ItemDetailPanel::UpdateIconList() {
    const auto& dict = JsonManager::GetInstance().ItemCardDict;
    const auto found = dict.find(m_NameId);
    // Without a record the rows, the model and the in-use text below stay as they were for the
    // previous card.
    if (found == dict.end()) {
        engine::Log::Error("未能获取到ID对应到的数据，ID: " + m_NameId);
        return;
    }
    const ItemCardData& record = *found->second;
    // Level 1 reads entry 0. The index is held inside the list: level 0 also reads entry 0, level
    // 9 with five values reads entry 4, and an empty list gives 0.
    const float value = record.ValueArry.empty()
                            ? 0.0f
                            : record.ValueArry[std::min<std::size_t>(
                                  static_cast<std::size_t>(std::max(m_CurrentLv - 1, 0)), record.ValueArry.size() - 1)];
    if (DescriptionRoot) {
        // The template's children set the limit: spare rows are hidden, and descriptions beyond
        // the last row are not shown. The icon and value lists may be shorter than the
        // descriptions, so each is checked on its own.
        for (std::size_t i = 0; i < DescriptionRoot->ChildCount(); ++i) {
            engine::Transform& row = *DescriptionRoot->Child(i);
            const bool shown = i < record.AttrDesc.size();
            row.Owner().SetActive(shown);
            if (!shown) continue;
            if (auto icon = CardViews::Part<engine::Image>(row, "desc_icon"); icon && i < record.AttrIcon.size()) {
                CardViews::SetSprite(icon, "Sprite/ItemDescIcon/" + record.AttrIcon[i]);
                icon->SetNativeSize();
            }
            if (auto t = CardViews::Part<engine::Text>(row, "desc_name")) t->text = record.AttrDesc[i];
            if (auto t = CardViews::Part<engine::Text>(row, "desc_cost"))
                t->text = i < record.AttrValue.size() ? FillValue(record.AttrValue[i], value) : std::string();
            CardViews::ShowPart(row, "desc_additional", false);
        }
    }
    // The old model disappears at once and is destroyed a little later by the timer, which holds
    // its own reference. Clearing the member here means a failed load below leaves no old model
    // behind.
    if (m_ModelObj) {
        m_ModelObj->SetActive(false);
        Timer::SetTimeOut([old = m_ModelObj] { engine::Destroy(old); }, 0.1f);
        m_ModelObj = {};
    }
    if (ModelRoot) {
        if (engine::Ref<engine::SceneObject> model = MgrBase::ResMgr::LoadInstan(record.ModelPath)) {
            // A stage cube only stands for the preview: switched off before it starts, it neither grows nor goes.
            if (engine::Ref<PlayStage::Mono::Cube> cube = model->GetComponent<PlayStage::Mono::Cube>())
                cube->Enabled(false);
            // Scale, position and rotation are local values, so they are set after parenting and
            // count from ModelRoot, which InitDetailPanel has just reset.
            model->GetTransform().SetParent(ModelRoot, false);
            const float scale = IsSmallModel(m_NameId) ? kSmallModel : kModelScale;
            model->GetTransform().LocalScale(engine::Vector3(scale, scale, scale));
            model->GetTransform().LocalPosition(engine::Vector3(0, 0, 0));
            model->GetTransform().LocalRotation(engine::Quaternion::Euler(0, 90, 0));
            if (CardPanel) CardPanel->SetLayerAllChild(*model);
            m_ModelObj = model;
        }
    }
    // Starts from the not-collected look; only a card found in the models and unlocked replaces
    // it. Without CardPanel such a card counts as not in use.
    if (SelectMark) SelectMark->SetActive(false);
    if (ItemUseState) ItemUseState->text = "未获取";
    const auto& models = ItemCard::Mgr::myModelsFromId();
    if (auto card = models.find(m_NameId); card != models.end() && card->second->data->isUnlock()) {
        const bool inUse = CardPanel && CardPanel->IsInList(std::stoi(m_NameId));
        if (SelectMark) SelectMark->SetActive(inUse);
        if (ItemUseState) ItemUseState->text = inUse ? "使用中" : "未使用";
    }
}

void ItemDetailPanel::ClickBackToPanel() {
    Owner().SetActive(false);
    Subscribe(false);
    if (CardPanel) CardPanel->BackToUpdate();
}

void ItemDetailPanel::ClickAddExp() {
    if (!CardPanel) return;
    // The callback may run after this panel is gone, so it holds a reference it can test instead
    // of a bare this.
    engine::Ref<ItemDetailPanel> self(*this);
    CardPanel->ShowDrawCardPanel(engine::Box(DrawCardPanel::VO{[self] {
        if (self) self->InitDetailPanel();
    }}));
}

}  // namespace Orvane::UI
