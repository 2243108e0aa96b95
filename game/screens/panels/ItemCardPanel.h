#pragma once

#include "game/screens/cards/BottomItemCard.h"
#include "game/screens/cards/ItemClickState.h"
#include "game/screens/cards/ItemDetailPanel.h"
#include "game/screens/cards/NewItemCard.h"
#include "game/screens/cards/SelectBorderCtrl.h"
#include "game/screens/panels/AnimePanel.h"
#include "framework/app/ui/UIButton.h"
#include "framework/core/pool/ComponentPoolR.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Box.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvane::Model::ItemCard {
class Base;
}

namespace Orvane::UI {

// The item-card collection and the loadout of the current side: up to four cards the role takes into the next
// match. Two grids (collected, not collected), the loadout row, a selection frame with the actions of the tapped
// card, a guide clip of it, and a header with the role. A card goes into the loadout through exchange mode: its use
// button, then a tap on a slot. The loadout is the saved data's own list, and every edit is written to the
// preference store at once.
class ItemCardPanel : public AnimePanel {
public:
    // Set in the template.
    engine::Ref<engine::SceneObject> panelAniDown;       // the lower part with the header, slid in from below
    engine::Ref<engine::SceneObject> icp_TheCardParent;  // the row of loadout slots
    engine::Ref<NewItemCard> collectedItemPfb;           // the cell templates; each grid is its template's parent
    engine::Ref<NewItemCard> noncollectItemPfb;
    engine::Ref<SelectBorderCtrl> SelectBorder;
    engine::Ref<SelectBorderCtrl> SelectBorder2;  // the second frame of exchange mode, under the mask
    engine::Ref<engine::ScrollRect> ItemScroll;
    engine::Ref<engine::SceneObject> BottomBtnList;  // slid in from below
    engine::Ref<NewItemCard> TempItemCard;           // the floating copy of the card being placed, under the mask
    engine::Ref<UIButton> BlackMask;
    engine::Ref<engine::Transform> LeftVideoRoot;
    engine::Ref<engine::Transform> RightVideoRoot;
    engine::Ref<engine::Transform> VideoRoot;  // carries the clip's picture (a raw image)
    engine::Ref<ItemDetailPanel> ItemDetail;

    // --- state ---
    bool isJudge_thief = true;                                   // the escaper side
    bool IsExchange = false;                                     // a card waits to be put into a slot
    std::shared_ptr<Model::ItemCard::Base> m_CurrentClickModel;  // the card tapped last
    std::int32_t collectedPitchOn_name = 0;                      // the card an older cell (ItemCardItem) lit last
    std::vector<engine::Ref<BottomItemCard>> BottomList;
    std::vector<engine::Ref<NewItemCard>> collectedList;
    std::vector<engine::Ref<NewItemCard>> noncollectList;

    // The loadout of the current side (card ids in slot order).
    const std::vector<std::int32_t>& Loadout() const;

    // A cell was tapped: the frame goes onto it, the slots of its card light up, its clip plays.
    void SetSelectBorder(ItemClickState state, NewItemCard* card, engine::Ref<engine::Transform> target);
    // The detail view of the card.
    void ShowItemDetailPanel(ItemClickState state, const std::shared_ptr<Model::ItemCard::Base>& model);
    // Exchange mode's picture: the mask, the floating card and the second frame; the slots jiggle.
    void SetTempItemCard(NewItemCard* clickCard, SelectBorderCtrl* select);
    // Ends exchange mode with the chosen card in the loadout.
    void ExchangeModelSuccess();
    // Ends exchange mode without placing the card (also the mask's tap).
    void ClickBlackMask();
    // Starts exchange mode for m_CurrentClickModel.
    void StartExchange();
    // Out of the loadout, its slot emptied. The hunter's 1003 stays.
    void DownTheCard(const std::string& id);
    // The grid cells of the card that leaves a slot are no longer in use.
    void RemoveCurrentUseItem(const std::string& id);
    // On the hunter side 1003 is never added (it is always carried); an id in the list is not added again.
    void AddIDToList(std::int32_t id);
    void RemoveIDInList(std::int32_t id);
    bool IsInList(std::int32_t id) const;
    // Back from the detail view: the grids and the slots rebuilt.
    void BackToUpdate();
    // Fills the slots from the loadout: the first four ids, empty slots, then locked ones.
    void ShowBottomItem();
    // The guide clip "GuideVideo/<videoName>.mp4", shown on the left or the right of the grid.
    void SetPlayVideo(const std::string& videoName, bool isLeft);
    void ShowVideoGuide(bool show);
    // The card-pack panel, with the show data given.
    void ShowDrawCardPanel(engine::Box data = {});
    // Puts obj and everything below it on the UI layer.
    void SetLayerAllChild(engine::SceneObject& obj) const;

    void HideSelf() override;

    BOOST_DESCRIBE_CLASS(ItemCardPanel, (AnimePanel),
                         (panelAniDown, icp_TheCardParent, collectedItemPfb, noncollectItemPfb, SelectBorder,
                          SelectBorder2, ItemScroll, BottomBtnList, TempItemCard, BlackMask, LeftVideoRoot,
                          RightVideoRoot, VideoRoot, ItemDetail),
                         (), ())

protected:
    void OnInit() override;
    void OnShow(const UISwitchEvent& e) override;
    void OnHide(const UISwitchEvent& e) override;

private:
    std::vector<std::int32_t>& List() const;
    // Writes both loadouts to the preference store.
    void Save() const;
    void SetUse(const std::string& id, bool use) const;
    void ClearFunction();
    void RefreshPageFunction();
    void UpdateUserManifestation();

    std::unique_ptr<ComponentPoolR<NewItemCard>> collectedPool_;
    std::unique_ptr<ComponentPoolR<NewItemCard>> noncollectPool_;
};

ENGINE_TYPE_NAME(ItemCardPanel, "Orvane.UI.ItemCardPanel")

}  // namespace Orvane::UI
