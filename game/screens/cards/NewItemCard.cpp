/*
 * Fills one grid cell from a card model and works out the click state that a tap reports. InitItem
 * stores the card and the panel, applies the lock for the wrong side and then has UpdateShow read
 * the saved level, fragments and loadout. OnClickItem hands the stored state to the panel without
 * working it out again, so whoever changes the loadout must also call SetClickState or ResetState.
 */
#include "game/screens/cards/NewItemCard.h"

#include "game/screens/cards/CardViews.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/screens/panels/ItemCardPanel.h"
#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/data/DataItemCard.h"
#include "game/shell/model/ModelItemCard.h"

#include <fmt/format.h>

namespace Orvane::UI {

void NewItemCard::Start() {
    if (ItemBtn && !bound_) {
        bound_ = true;
        ItemBtn->AddClick(UIButton::Callback::Bind<&NewItemCard::OnClickItem>(*this));
    }
}

void NewItemCard::InitItem(std::shared_ptr<Model::ItemCard::Base> model, bool isUnlck, ItemCardPanel* panel,
                           bool isThief) {
    m_Model = std::move(model);
    m_IsUnlock = isUnlck;
    m_View = panel;
    // A pooled cell may still carry the lock of its last card, so mask and button are reset before
    // the limit is looked at.
    if (LockMask) LockMask->SetActive(false);
    if (ItemBtn) ItemBtn->Interactable(true);
    if (!m_Model) return;
    const UseLimit limit = m_Model->config->useLimit;
    // A Hunter card is locked for the thief and an Escaper card for the other side; any other
    // pairing gives no notice and leaves the button on.
    const char* notice = isThief && limit == UseLimit::Hunter     ? "仅追捕者可用"
                         : !isThief && limit == UseLimit::Escaper ? "仅逃生者可用"
                                                                  : nullptr;
    if (notice) {
        if (LockMask) LockMask->SetActive(true);
        if (ItemBtn) ItemBtn->Interactable(false);
        if (LockNotice) LockNotice->text = notice;
    }
    UpdateShow();
}

void NewItemCard::UpdateShow() {
    m_NameId = m_Model->config->id;
    m_CurLv = UIFunctionRealization::GetSaveChange_Lv(m_NameId);
    m_CardChip = UIFunctionRealization::GetSaveChange_Patch(m_NameId);
    CardViews::SetIcon(ItemIcon, m_NameId);
    CardViews::SetSprite(QualityBg, CardViews::QualityPath(*m_Model));
    if (LvShow) LvShow->text = CardViews::LevelText(m_CurLv);
    const std::int32_t needed = CardViews::Needed(*m_Model, m_CurLv);
    if (SliderImg) SliderImg->fillAmount = needed > 0 ? static_cast<float>(m_CardChip) / static_cast<float>(needed) : 1;
    if (LvSliderValue) LvSliderValue->text = fmt::format("{} / {}", m_CardChip, needed);
    // Not being collected wins over the loadout list. Without a panel a collected card counts as
    // Unlock.
    if (!m_Model->data->isUnlock())
        m_ClickState = ItemClickState::Lock;
    else
        m_ClickState =
            m_View && m_View->IsInList(std::stoi(m_NameId)) ? ItemClickState::Select : ItemClickState::Unlock;
}

// Sets Unlock without asking whether the card is collected, so it suits only collected cards.
void NewItemCard::ResetState() {
    m_ClickState = ItemClickState::Unlock;
    if (m_Model) m_Model->data->isUse().Value(false);
}

void NewItemCard::OnRecycle() {
    m_Model.reset();
    m_NameId.clear();
}

void NewItemCard::OnClickItem() {
    if (m_View) m_View->SetSelectBorder(m_ClickState, this, GetTransform());
}

}  // namespace Orvane::UI
