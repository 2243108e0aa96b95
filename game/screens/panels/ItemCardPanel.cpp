#include "game/screens/panels/ItemCardPanel.h"

#include "game/screens/home/UIFunctionRealization.h"
#include "game/shell/data/DataItemCard.h"
#include "game/shell/data/DataMgr.h"
#include "game/shell/data/UINumericalValueControl.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/ModelItemCard.h"
#include "game/shell/startup/Const.h"
#include "game/shell/startup/GameMgr.h"

#include <algorithm>
#include <string>

namespace Orvane::UI {

namespace {

// The hunter's rocket launcher: always in the hunter's loadout.
constexpr std::int32_t kHunterFixedCard = 1003;

std::shared_ptr<Model::ItemCard::Base> GetItemModel(const std::string& id) {
    for (const auto& [type, model] : ItemCard::Mgr::myModels())
        if (model->config->id == id) return model;
    return nullptr;
}

}  // namespace

std::vector<std::int32_t>& ItemCardPanel::List() const {
    UserSkillListData& data = FrameworkFacade<GameMgr>::Instance()->data().UserSData;
    return isJudge_thief ? data.EscaperList : data.HunterList;
}

const std::vector<std::int32_t>& ItemCardPanel::Loadout() const { return List(); }

void ItemCardPanel::Save() const { FrameworkFacade<GameMgr>::Instance()->data().SaveSkillData(); }

void ItemCardPanel::SetUse(const std::string& id, bool use) const {
    if (std::shared_ptr<Model::ItemCard::Base> model = GetItemModel(id)) model->data->isUse().Value(use);
}

void ItemCardPanel::OnInit() {
    if (!icp_TheCardParent) return;
    engine::Transform& row = icp_TheCardParent->GetTransform();
    for (std::size_t i = 0; i < row.ChildCount(); ++i) {
        engine::Ref<BottomItemCard> slot = row.Child(i)->Owner().GetComponent<BottomItemCard>();
        if (!slot) continue;
        BottomList.push_back(slot);
        slot->PlayAni(false);
        slot->SetPanel(this, static_cast<std::int32_t>(i));
    }
}

void ItemCardPanel::OnShow(const UISwitchEvent&) {
    const std::string& camp = UINumericalValueControl::atPresentCamp;
    if (camp.empty() || camp == "E")
        isJudge_thief = true;
    else if (camp == "H")
        isJudge_thief = false;
    ShowBottomItem();
    if (panelAni) UIFunctionRealization::PanelOpenAnimator(panelAni, true, {}, false);
}

void ItemCardPanel::ShowBottomItem() {
    const std::vector<std::int32_t>& list = List();
    const std::size_t shown = std::min<std::size_t>(list.size(), Const::DefaultUnlockCount);
    for (std::size_t i = 0; i < BottomList.size(); ++i) {
        if (!BottomList[i]) continue;
        if (i < shown)
            BottomList[i]->SetInfo(GetItemModel(std::to_string(list[i])), false);
        else
            BottomList[i]->SetInfo(nullptr, i >= static_cast<std::size_t>(Const::DefaultUnlockCount));
    }
}

void ItemCardPanel::StartExchange() {
    IsExchange = true;
    for (const engine::Ref<BottomItemCard>& slot : BottomList)
        if (slot) slot->PlayAni(true);
}

void ItemCardPanel::ExchangeModelSuccess() {
    if (m_CurrentClickModel) {
        SetUse(m_CurrentClickModel->config->id, true);
        AddIDToList(std::stoi(m_CurrentClickModel->config->id));
    }
    ClickBlackMask();
}

void ItemCardPanel::ClickBlackMask() {
    IsExchange = false;
    for (const engine::Ref<BottomItemCard>& slot : BottomList)
        if (slot) slot->PlayAni(false);
}

void ItemCardPanel::DownTheCard(const std::string& id) {
    if (!isJudge_thief && id == std::to_string(kHunterFixedCard)) return;
    SetUse(id, false);
    RemoveIDInList(std::stoi(id));
    for (const engine::Ref<BottomItemCard>& slot : BottomList)
        if (slot && slot->NameId() == id) slot->SetInfo(nullptr, false);
}

void ItemCardPanel::RemoveCurrentUseItem(const std::string& id) { SetUse(id, false); }

void ItemCardPanel::AddIDToList(std::int32_t id) {
    if (!isJudge_thief && id == kHunterFixedCard) return;
    std::vector<std::int32_t>& list = List();
    if (std::find(list.begin(), list.end(), id) != list.end()) return;
    list.push_back(id);
    Save();
}

void ItemCardPanel::RemoveIDInList(std::int32_t id) {
    std::vector<std::int32_t>& list = List();
    auto found = std::find(list.begin(), list.end(), id);
    if (found == list.end()) return;
    list.erase(found);
    Save();
}

bool ItemCardPanel::IsInList(std::int32_t id) const {
    const std::vector<std::int32_t>& list = List();
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace Orvane::UI
