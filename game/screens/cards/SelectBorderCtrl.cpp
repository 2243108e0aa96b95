/*
 * Runs the action frame over a chosen card and keeps the card's state in step between the frame,
 * its cell, the saved flag and the panel's list. SetInfo points the frame at a cell and picks the
 * button group. Putting a card in the loadout takes two steps: ClickUseItem opens an exchange on
 * the panel, and UseItemSuccess records the result and closes it. ClickDownItem takes the card out
 * in a single step.
 */
#include "game/screens/cards/SelectBorderCtrl.h"

#include "game/screens/cards/CardViews.h"
#include "game/screens/cards/NewItemCard.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/screens/panels/ItemCardPanel.h"
#include "game/shell/common/UIName.h"
#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/data/DataItemCard.h"
#include "game/shell/model/ModelItemCard.h"
#include "framework/app/ui/UIMgr.h"
#include "engine/base/Log.h"

namespace Orvane::UI {

void SelectBorderCtrl::Awake() {
    if (bound_) return;
    bound_ = true;
    const auto bind = [](const engine::Ref<UIButton>& b, UIButton::Callback cb) {
        if (b) b->AddClick(std::move(cb));
    };
    bind(Get_Item, UIButton::Callback::Bind<&SelectBorderCtrl::ClickGetItem>(*this));
    bind(Get_Item_Detail, UIButton::Callback::Bind<&SelectBorderCtrl::ClickItemDetail>(*this));
    bind(Item_Detail_2, UIButton::Callback::Bind<&SelectBorderCtrl::ClickItemDetail>(*this));
    bind(TempDetail, UIButton::Callback::Bind<&SelectBorderCtrl::ClickItemDetail>(*this));
    bind(Level_Up_Item, UIButton::Callback::Bind<&SelectBorderCtrl::ClickLevelUp>(*this));
    bind(Use_Item, UIButton::Callback::Bind<&SelectBorderCtrl::ClickUseItem>(*this));
    bind(Item_Down, UIButton::Callback::Bind<&SelectBorderCtrl::ClickDownItem>(*this));
}

// The position is copied each frame while following is on; once the target is gone the frame stays
// where it last was.
void SelectBorderCtrl::Update() {
    if (m_NeedFollow && m_Follow) GetTransform().Position(m_Follow->Position());
}

// The three states exclude each other, so one group is shown at a time.
void SelectBorderCtrl::ShowGroup(ItemClickState state) {
    if (LockBtnList) LockBtnList->SetActive(state == ItemClickState::Lock);
    if (UnlockBtnList) UnlockBtnList->SetActive(state == ItemClickState::Unlock);
    if (UseBtnList) UseBtnList->SetActive(state == ItemClickState::Select);
}

void SelectBorderCtrl::SetInfo(ItemClickState state, NewItemCard* card, engine::Ref<engine::Transform> target,
                               bool needFollow) {
    CurState_ = state;
    ShowGroup(state);
    m_Follow = std::move(target);
    m_NewCard = card ? engine::Ref<NewItemCard>(*card) : engine::Ref<NewItemCard>();
    m_CurrentModel = card ? card->Model() : nullptr;
    m_NeedFollow = needFollow;
    // Without a card the group and the follow target are already changed, but the icon, frame and
    // level keep their last look.
    if (!m_CurrentModel) return;
    CardViews::SetSprite(ItemQuality, CardViews::QualityPath(*m_CurrentModel));
    CardViews::SetIcon(ItemIcon, m_CurrentModel->config->id);
    if (ItemLevel)
        ItemLevel->text = CardViews::LevelText(UIFunctionRealization::GetSaveChange_Lv(m_CurrentModel->config->id));
}

void SelectBorderCtrl::UseItemSuccess() {
    if (!m_CurrentModel || !Panel) return;
    m_CurrentModel->data->isUse().Value(true);
    CurState_ = ItemClickState::Select;
    ShowGroup(CurState_);
    if (m_NewCard) m_NewCard->SetClickState(ItemClickState::Select);
    Panel->AddIDToList(std::stoi(m_CurrentModel->config->id));
    // Ends the exchange that ClickUseItem began; until then further use taps are ignored.
    Panel->IsExchange = false;
}

void SelectBorderCtrl::ClickGetItem() {
    engine::Log::Error(" -ClickGetItem   >> " + (m_CurrentModel ? m_CurrentModel->config->name : std::string()));
    if (Panel) Panel->ShowDrawCardPanel();
}

void SelectBorderCtrl::ClickItemDetail() {
    if (!Panel || !m_CurrentModel) return;
    Panel->ShowItemDetailPanel(CurState_, m_CurrentModel);
    Panel->ShowVideoGuide(false);
}

void SelectBorderCtrl::ClickLevelUp() { ClickItemDetail(); }

void SelectBorderCtrl::ClickUseItem() {
    if (!Panel || Panel->IsExchange || !m_NewCard) return;
    // The flag goes up before the call, so if the panel runs UseItemSuccess inside it, the flag
    // still ends up cleared.
    Panel->IsExchange = true;
    Panel->SetTempItemCard(m_NewCard.Get(), this);
}

void SelectBorderCtrl::ClickDownItem() {
    if (!Panel || !m_CurrentModel) return;
    const std::string& id = m_CurrentModel->config->id;
    // The hunter always carries its rocket launcher.
    if (!Panel->isJudge_thief && id == "1003") return;
    m_CurrentModel->data->isUse().Value(false);
    CurState_ = ItemClickState::Unlock;
    ShowGroup(CurState_);
    if (m_NewCard) m_NewCard->SetClickState(ItemClickState::Unlock);
    Panel->DownTheCard(id);
}

}  // namespace Orvane::UI
