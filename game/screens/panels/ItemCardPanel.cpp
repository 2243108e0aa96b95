/*
 * Lets the player put together the item cards of one side, escaper or hunter. The grid takes its
 * cells from two pools, one for unlocked cards and one for the others, and the bottom row shows
 * the side's list. That list lives in the game's user data and is edited in place and saved, while
 * each card model carries a separate in-use flag that has to be kept in step with it. Picking a
 * card moves the frame, remembers its model and loads its guide clip; an exchange then works on
 * that remembered model and ends in ClickBlackMask.
 */
#include "game/screens/panels/ItemCardPanel.h"

#include "game/screens/cards/CardViews.h"
#include "game/screens/cards/GuideVideo.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/shell/common/UIName.h"
#include "game/shell/config/JsonManager.h"
#include "game/shell/data/DataItemCard.h"
#include "game/shell/data/DataMgr.h"
#include "game/shell/data/UINumericalValueControl.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/ModelItemCard.h"
#include "game/shell/startup/Const.h"
#include "game/shell/startup/GameMgr.h"
#include "framework/app/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Orvane::UI {

namespace {

// The hunter's rocket launcher: always in the hunter's loadout.
constexpr std::int32_t kHunterFixedCard = 1003;
constexpr float kRowHeight = 184;
constexpr float kContentRest = 216;
constexpr float kRightPart = 800;  // cells from here on show their clip on the left
constexpr double kVideoFade = 0.5;

// Gives null for an unknown id, so callers must test the result or pass it on where null is
// allowed, as ShowBottomItem does.
std::shared_ptr<Model::ItemCard::Base> GetItemModel(const std::string& id) {
    for (const auto& [type, model] : ItemCard::Mgr::myModels())
        if (model->config->id == id) return model;
    return nullptr;
}

template <class T>
engine::Ref<engine::RectTransform> RectOf(const engine::Ref<T>& c) {
    return c ? engine::RefCast<engine::RectTransform>(engine::Ref<engine::Transform>(c->GetTransform()))
             : engine::Ref<engine::RectTransform>();
}

}  // namespace

// Returns the game data's own list, not a copy, so a change through it is a change to the user
// data. It needs a live GameMgr, and isJudge_thief must already be set for the side.
std::vector<std::int32_t>& ItemCardPanel::List() const {
    UserSkillListData& data = FrameworkFacade<GameMgr>::Instance()->data().UserSData;
    return isJudge_thief ? data.EscaperList : data.HunterList;
}

const std::vector<std::int32_t>& ItemCardPanel::Loadout() const { return List(); }

void ItemCardPanel::Save() const { FrameworkFacade<GameMgr>::Instance()->data().SaveSkillData(); }

// Changes the flag only; the list is edited by AddIDToList and RemoveIDInList. An unknown id is
// ignored.
void ItemCardPanel::SetUse(const std::string& id, bool use) const {
    if (std::shared_ptr<Model::ItemCard::Base> model = GetItemModel(id)) model->data->isUse().Value(use);
}

void ItemCardPanel::OnInit() {
    if (collectedItemPfb) collectedPool_ = std::make_unique<ComponentPoolR<NewItemCard>>(collectedItemPfb, true);
    if (noncollectItemPfb) noncollectPool_ = std::make_unique<ComponentPoolR<NewItemCard>>(noncollectItemPfb, true);
    if (icp_TheCardParent) {
        engine::Transform& row = icp_TheCardParent->GetTransform();
        for (std::size_t i = 0; i < row.ChildCount(); ++i) {
            engine::Ref<BottomItemCard> slot = row.Child(i)->Owner().GetComponent<BottomItemCard>();
            if (!slot) continue;
            BottomList.push_back(slot);
            slot->PlayAni(false);
            // The number passed is the child's place in the row, and children without the
            // component are counted too.
            slot->SetPanel(this, static_cast<std::int32_t>(i));
        }
    }
    if (BlackMask) BlackMask->AddClick(UIButton::Callback::Bind<&ItemCardPanel::ClickBlackMask>(*this));
    for (const engine::Ref<SelectBorderCtrl>& frame : {SelectBorder, SelectBorder2})
        if (frame) frame->Panel = this;
    if (ItemDetail) ItemDetail->CardPanel = this;
    GuideVideo::Current().onEnd = [] {};
}

void ItemCardPanel::OnShow(const UISwitchEvent&) {
    // Decided first, because the cells and the bottom row below depend on it. A camp other than
    // empty, "E" or "H" leaves the side as it was.
    const std::string& camp = UINumericalValueControl::atPresentCamp;
    if (camp.empty() || camp == "E")
        isJudge_thief = true;
    else if (camp == "H")
        isJudge_thief = false;
    UIFunctionRealization::SkinSetDefault();
    // Must come before the refill, or the cells of an earlier show would stay beside the new ones.
    ClearFunction();
    RefreshPageFunction();
    ShowBottomItem();
    UpdateUserManifestation();
    if (panelAni) UIFunctionRealization::PanelOpenAnimator(panelAni, true, {}, false);
    if (panelAniDown) UIFunctionRealization::PanelOpenAnimator(panelAniDown, true, {}, true);
    if (BottomBtnList) UIFunctionRealization::PanelOpenAnimator(BottomBtnList, true, {}, true);
    if (SelectBorder) SelectBorder->Owner().SetActive(false);
    if (ItemDetail) ItemDetail->Owner().SetActive(false);
    ShowVideoGuide(false);
}

void ItemCardPanel::HideSelf() {
    // With panelAni set, the panel is hidden when that slide ends; the two slides below run beside
    // it and have no callback.
    AnimePanel::HideSelf();
    if (panelAniDown) UIFunctionRealization::PanelOpenAnimator(panelAniDown, false, {}, true);
    if (BottomBtnList) UIFunctionRealization::PanelOpenAnimator(BottomBtnList, false, {}, true);
    // Every edit was written when it was made; this keeps the close as the one place that is sure to.
    Save();
}

void ItemCardPanel::OnHide(const UISwitchEvent&) {
    GuideVideo::Current().Unload();
    GuideVideo::Current().Stop();
    ClearFunction();
}

// The lists are emptied together with the pools, because a recycled cell may be handed out again
// for another card.
void ItemCardPanel::ClearFunction() {
    if (collectedPool_) collectedPool_->RecycleAll();
    if (noncollectPool_) noncollectPool_->RecycleAll();
    collectedList.clear();
    noncollectList.clear();
}

void ItemCardPanel::RefreshPageFunction() {
    for (const auto& [type, model] : ItemCard::Mgr::myModels()) {
        const bool collected = model->data->isUnlock();
        // A reference, since a unique_ptr cannot be copied. A group whose prefab is not set has no
        // pool, and its cards are skipped.
        auto& pool = collected ? collectedPool_ : noncollectPool_;
        if (!pool) continue;
        engine::Ref<NewItemCard> cell = pool->Get();
        cell->InitItem(model, collected, this, isJudge_thief);
        (collected ? collectedList : noncollectList).push_back(cell);
    }
    if (!ItemScroll || !ItemScroll->content) return;
    // Eight cells make a row, and each group is rounded up on its own. With 10 collected and 5
    // other cards that is 2 + 1 rows, so the content is 3 * 184 + 216 = 768 high.
    const auto rows = [](std::size_t n) { return std::ceil(static_cast<float>(n) * 0.125f); };
    ItemScroll->content->SizeDelta(
        engine::Vector2(0, (rows(collectedList.size()) + rows(noncollectList.size())) * kRowHeight + kContentRest));
}

void ItemCardPanel::ShowBottomItem() {
    const std::vector<std::int32_t>& list = List();
    // Ids beyond DefaultUnlockCount stay in the list but get no slot. If the count were 3 and the
    // list held two ids, slots 0 and 1 would show cards, slot 2 would be empty, and those from 3
    // on would get true as their second argument.
    const std::size_t shown = std::min<std::size_t>(list.size(), Const::DefaultUnlockCount);
    for (std::size_t i = 0; i < BottomList.size(); ++i) {
        if (!BottomList[i]) continue;
        if (i < shown)
            BottomList[i]->SetInfo(GetItemModel(std::to_string(list[i])), false);
        else
            BottomList[i]->SetInfo(nullptr, i >= static_cast<std::size_t>(Const::DefaultUnlockCount));
    }
}

void ItemCardPanel::UpdateUserManifestation() {
    const std::string& camp = UINumericalValueControl::atPresentCamp;
    const bool escaper = camp.empty() || camp == "E";
    // An empty camp counts as the escaper, as in OnShow; an unknown one leaves both texts empty.
    const std::string side = escaper ? "逃生者" : camp == "H" ? "追捕者" : "";
    const std::string name = escaper ? "迅逸者" : camp == "H" ? "忍法者" : "";
    UIFunctionRealization::SkinSetDefault();
    if (!panelAniDown) return;
    engine::Transform& down = panelAniDown->GetTransform();
    if (engine::Ref<engine::Image> icon = CardViews::Part<engine::Image>(down, "downImage_Parent/icp_playerIcon")) {
        // Camp and role are joined without a separator: "E", "2" and "5" give "Role/E2/5".
        CardViews::SetSprite(icon, UIFunctionRealization::resourcesPath() + "Role/" +
                                       UINumericalValueControl::atPresentCamp + UINumericalValueControl::atPresentRole +
                                       "/" + UINumericalValueControl::atPresentSkin);
        icon->SetNativeSize();
    }
    if (auto t = CardViews::Part<engine::Text>(down, "downImage_Parent/icp_playerNameText")) t->text = name;
    if (auto t = CardViews::Part<engine::Text>(down, "downImage_Parent/icp_playerCampText")) t->text = side;
}

void ItemCardPanel::SetSelectBorder(ItemClickState state, NewItemCard* card, engine::Ref<engine::Transform> target) {
    if (!card) return;
    if (SelectBorder) {
        if (target) SelectBorder->GetTransform().Position(target->Position());
        SelectBorder->Owner().SetActive(true);
        SelectBorder->SetInfo(state, card, target, true);
    }
    for (const engine::Ref<BottomItemCard>& slot : BottomList)
        if (slot) slot->ShowHeight(state != ItemClickState::Lock && slot->NameId() == card->NameId());
    // ExchangeModelSuccess later puts this model into the loadout.
    m_CurrentClickModel = card->Model();
    const auto& dict = JsonManager::GetInstance().ItemCardDict;
    // A card without an entry here leaves the clip as it was.
    if (auto found = dict.find(card->NameId()); found != dict.end()) {
        engine::Ref<engine::RectTransform> rect = RectOf(engine::Ref<NewItemCard>(*card));
        // A cell at x 900 sends the clip to the left root, one at 300 to the right; a cell without
        // a rect counts as 300 does.
        SetPlayVideo(found->second->MoviePath, rect && rect->AnchoredPosition().x >= kRightPart);
    }
}

void ItemCardPanel::ShowItemDetailPanel(ItemClickState state, const std::shared_ptr<Model::ItemCard::Base>& model) {
    if (ItemDetail) ItemDetail->SetInfo(state, model);
}

// Places a copy of the clicked cell at the same position with a second frame around it. It does
// not set IsExchange; StartExchange does.
void ItemCardPanel::SetTempItemCard(NewItemCard* clickCard, SelectBorderCtrl*) {
    if (BlackMask) BlackMask->Owner().SetActive(true);
    if (TempItemCard && clickCard) {
        TempItemCard->GetTransform().Position(clickCard->GetTransform().Position());
        TempItemCard->InitItem(clickCard->Model(), true, this, isJudge_thief);
    }
    if (SelectBorder2 && clickCard)
        SelectBorder2->SetInfo(ItemClickState::Unlock, clickCard, clickCard->GetTransform(), true);
    for (const engine::Ref<BottomItemCard>& slot : BottomList)
        if (slot) slot->PlayAni(true);
}

void ItemCardPanel::StartExchange() {
    IsExchange = true;
    for (const engine::Ref<BottomItemCard>& slot : BottomList)
        if (slot) slot->PlayAni(true);
}

// Puts in only the new card; the one it replaces is not taken out of the list here. The frames are
// told only when they hold a model.
void ItemCardPanel::ExchangeModelSuccess() {
    if (SelectBorder && SelectBorder->CurrentModel()) SelectBorder->UseItemSuccess();
    if (SelectBorder2 && SelectBorder2->CurrentModel()) SelectBorder2->UseItemSuccess();
    if (m_CurrentClickModel) {
        SetUse(m_CurrentClickModel->config->id, true);
        // The id must be a number, since stoi throws on other text. The card goes to the end of
        // the list.
        AddIDToList(std::stoi(m_CurrentClickModel->config->id));
    }
    ClickBlackMask();
}

// Ends an exchange whether it succeeded or was given up, and leaves the list and the flags alone.
void ItemCardPanel::ClickBlackMask() {
    IsExchange = false;
    if (BlackMask) BlackMask->Owner().SetActive(false);
    for (const engine::Ref<BottomItemCard>& slot : BottomList)
        if (slot) slot->PlayAni(false);
}

// Takes a card out of flag, list and slot, except the hunter's fixed one. The other slots do not
// move: removing 1004 from 1001, 1004, 1005 leaves a gap in the middle until ShowBottomItem next
// closes it.
void ItemCardPanel::DownTheCard(const std::string& id) {
    if (!isJudge_thief && id == std::to_string(kHunterFixedCard)) return;
    SetUse(id, false);
    RemoveIDInList(std::stoi(id));
    for (const engine::Ref<BottomItemCard>& slot : BottomList)
        if (slot && slot->NameId() == id) slot->SetInfo(nullptr, false);
}

// Resets the flag and the grid cell but leaves the list as it is; RemoveIDInList has to be called
// for that.
void ItemCardPanel::RemoveCurrentUseItem(const std::string& id) {
    SetUse(id, false);
    for (const engine::Ref<NewItemCard>& cell : collectedList)
        if (cell && cell->NameId() == id) cell->ResetState();
}

// Keeps an id from standing in the list twice, and does not add the hunter's fixed card. It saves
// only when something was added.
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

void ItemCardPanel::BackToUpdate() {
    if (SelectBorder) SelectBorder->Owner().SetActive(false);
    ClearFunction();
    RefreshPageFunction();
    ShowBottomItem();
}

void ItemCardPanel::SetPlayVideo(const std::string& videoName, bool isLeft) {
    engine::Ref<engine::RawImage> picture = VideoRoot ? VideoRoot->Owner().GetComponent<engine::RawImage>() : nullptr;
    GuideVideo::Current().Load("GuideVideo/" + videoName + ".mp4", picture);
    if (!VideoRoot) return;
    const engine::Ref<engine::Transform>& side = isLeft ? LeftVideoRoot : RightVideoRoot;
    if (side) VideoRoot->SetParent(side, true);
    // Set after the move to the new parent, as the position is relative to it; this puts the clip
    // at the origin of its side.
    VideoRoot->LocalPosition(engine::Vector3(0, 0, 0));
    // Without a picture there is no alpha to fade, so the clip is shown directly.
    if (!picture) {
        ShowVideoGuide(true);
        return;
    }
    // The tween ends half a second later, when the panel may be gone, so the callback holds a Ref
    // and tests it.
    engine::Ref<ItemCardPanel> self(*this);
    engine::Tweens::To<float>(
        *picture, [picture] { return picture->color.a; },
        [picture](float a) {
            engine::Color c = picture->color;
            c.a = a;
            picture->color = c;
        },
        1.0f, kVideoFade)
        .OnComplete([self] {
            if (self) self->ShowVideoGuide(true);
        });
}

void ItemCardPanel::ShowDrawCardPanel(engine::Box data) {
    // A DrawCardPanel::VO in data lets the caller learn when that panel hides.
    if (mgr) mgr->ShowPanel(UIName::DrawCardPanel, std::move(data));
}

void ItemCardPanel::SetLayerAllChild(engine::SceneObject& obj) const {
    if (mgr) mgr->SetLayerAllChild(obj);
}

void ItemCardPanel::ShowVideoGuide(bool show) {
    if (VideoRoot) VideoRoot->Owner().SetActive(show);
}

}  // namespace Orvane::UI
