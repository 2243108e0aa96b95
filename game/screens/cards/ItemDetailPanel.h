#pragma once

#include "game/screens/cards/ItemClickState.h"
#include "framework/app/input/IInputListener.h"
#include "framework/app/input/InputBase.h"
#include "framework/app/ui/UIButton.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Orvane::Model::ItemCard {
class Base;
}

namespace Orvane::UI {

class ItemCardPanel;

// The detail view of one card inside the collection: name, level, fragments towards the next level, a row per
// attribute with the level's value filled in, whether the card is in use, and its model turning slowly (dragging
// turns it too). Its add-experience button opens the card packs and refreshes the view when they close.
class ItemDetailPanel : public engine::Behaviour, public InputModule::IInputListener {
public:
    // Set in the template.
    engine::Ref<UIButton> BackToPanel;
    engine::Ref<UIButton> AddExpBtn;
    engine::Ref<UIButton> Add_R_Btn;
    engine::Ref<UIButton> LevelUpBtn;
    engine::Ref<UIButton> LeftBtn;
    engine::Ref<UIButton> RightBtn;
    engine::Ref<engine::Text> ItemName;
    engine::Ref<engine::Text> ItemLvTxt;
    engine::Ref<engine::Text> ItemProgress;
    engine::Ref<engine::Text> ItemUseState;
    engine::Ref<engine::Image> ItemIcon;
    engine::Ref<engine::Image> ChipSlider;
    engine::Ref<engine::SceneObject> SelectMark;
    engine::Ref<engine::Transform>
        DescriptionRoot;  // a row per child: desc_icon, desc_name, desc_cost, desc_additional
    engine::Ref<engine::Transform> ModelRoot;
    engine::Ref<InputModule::InputBase> DragInput;
    float RotateSpeed = 1;

    ItemCardPanel* CardPanel = nullptr;  // set by the owning panel

    void SetInfo(ItemClickState state, std::shared_ptr<Model::ItemCard::Base> model);
    void InitDetailPanel();

    void OnInputDown(engine::Vector2) override {}
    void OnInputUp(engine::Vector2) override {}
    void OnInputMove(engine::Vector2 delta) override;

    void ClickBackToPanel();
    void ClickAddExp();

    // The attribute text with the level's value in place of "{0}".
    static std::string FillValue(const std::string& text, float value);

    BOOST_DESCRIBE_CLASS(ItemDetailPanel, (engine::Behaviour),
                         (BackToPanel, AddExpBtn, Add_R_Btn, LevelUpBtn, LeftBtn, RightBtn, ItemName, ItemLvTxt,
                          ItemProgress, ItemUseState, ItemIcon, ChipSlider, SelectMark, DescriptionRoot, ModelRoot,
                          DragInput, RotateSpeed),
                         (), ())

protected:
    void Awake() override;
    void Update() override;

private:
    void UpdateIconList();
    void Subscribe(bool on);

    ItemClickState m_CState = ItemClickState::Lock;
    std::shared_ptr<Model::ItemCard::Base> m_Model;
    std::string m_NameId;
    std::int32_t m_CurrentLv = 0;
    std::int32_t m_CardChip = 0;
    engine::Ref<engine::SceneObject> m_ModelObj;
    bool subscribed_ = false;
    bool bound_ = false;
};

ENGINE_TYPE_NAME(ItemDetailPanel, "Orvane.UI.ItemDetailPanel")

}  // namespace Orvane::UI
