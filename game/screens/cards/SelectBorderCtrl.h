#pragma once

#include "game/screens/cards/ItemClickState.h"
#include "framework/app/ui/UIButton.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <boost/describe/class.hpp>

#include <memory>

namespace Orvane::Model::ItemCard {
class Base;
}

namespace Orvane::UI {

class ItemCardPanel;
class NewItemCard;

// The frame over the tapped card of the collection, with the actions that fit it: get (not collected), detail,
// level up and use (collected), detail and take down (in the loadout). It follows its cell while the grid scrolls.
class SelectBorderCtrl : public engine::Behaviour {
public:
    // Set in the template.
    engine::Ref<engine::SceneObject> LockBtnList;
    engine::Ref<engine::SceneObject> UnlockBtnList;
    engine::Ref<engine::SceneObject> UseBtnList;
    engine::Ref<UIButton> Get_Item;
    engine::Ref<UIButton> Get_Item_Detail;
    engine::Ref<UIButton> Level_Up_Item;
    engine::Ref<UIButton> Use_Item;
    engine::Ref<UIButton> Item_Detail_2;
    engine::Ref<UIButton> Item_Down;
    engine::Ref<UIButton> TempDetail;  // may be absent
    engine::Ref<engine::Image> ItemIcon;
    engine::Ref<engine::Image> ItemQuality;
    engine::Ref<engine::Text> ItemLevel;

    ItemCardPanel* Panel = nullptr;  // set by the panel that owns the frame

    void SetInfo(ItemClickState state, NewItemCard* card, engine::Ref<engine::Transform> target, bool needFollow);
    // The frame's card went into the loadout.
    void UseItemSuccess();
    ItemClickState CurState() const { return CurState_; }
    const std::shared_ptr<Model::ItemCard::Base>& CurrentModel() const { return m_CurrentModel; }

    void ClickGetItem();
    void ClickItemDetail();
    void ClickLevelUp();
    void ClickUseItem();
    void ClickDownItem();

    BOOST_DESCRIBE_CLASS(SelectBorderCtrl, (engine::Behaviour),
                         (LockBtnList, UnlockBtnList, UseBtnList, Get_Item, Get_Item_Detail, Level_Up_Item, Use_Item,
                          Item_Detail_2, Item_Down, TempDetail, ItemIcon, ItemQuality, ItemLevel),
                         (), ())

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowGroup(ItemClickState state);

    ItemClickState CurState_ = ItemClickState::Lock;
    engine::Ref<engine::Transform> m_Follow;
    std::shared_ptr<Model::ItemCard::Base> m_CurrentModel;
    engine::Ref<NewItemCard> m_NewCard;
    bool m_NeedFollow = true;
    bool bound_ = false;
};

ENGINE_TYPE_NAME(SelectBorderCtrl, "Orvane.UI.SelectBorderCtrl")

}  // namespace Orvane::UI
