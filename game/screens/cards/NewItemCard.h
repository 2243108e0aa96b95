#pragma once

#include "game/screens/cards/ItemClickState.h"
#include "framework/app/ui/UIButton.h"
#include "framework/core/pool/IRecycable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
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

// A card's cell in the collection's grids: frame, icon, level and the fragment bar towards the next level. A card
// that the current side cannot use is locked with a notice.
class NewItemCard : public engine::Behaviour, public IRecycable {
public:
    // Set in the template.
    engine::Ref<engine::Image> QualityBg;
    engine::Ref<engine::Image> ItemIcon;
    engine::Ref<engine::Image> SliderImg;
    engine::Ref<engine::Text> LvSliderValue;
    engine::Ref<engine::Text> LvShow;
    engine::Ref<UIButton> ItemBtn;
    engine::Ref<engine::SceneObject> LockMask;  // may be absent
    engine::Ref<engine::Text> LockNotice;       // may be absent

    void InitItem(std::shared_ptr<Model::ItemCard::Base> model, bool isUnlck, ItemCardPanel* panel, bool isThief);
    // Collected and not in use (the card's saved in-use flag cleared).
    void ResetState();
    void SetClickState(ItemClickState state) { m_ClickState = state; }
    ItemClickState ClickState() const { return m_ClickState; }
    const std::string& NameId() const { return m_NameId; }
    const std::shared_ptr<Model::ItemCard::Base>& Model() const { return m_Model; }
    void OnRecycle() override;
    void OnClickItem();

    BOOST_DESCRIBE_CLASS(NewItemCard, (engine::Behaviour),
                         (QualityBg, ItemIcon, SliderImg, LvSliderValue, LvShow, ItemBtn, LockMask, LockNotice), (), ())

protected:
    void Start() override;

private:
    void UpdateShow();

    std::shared_ptr<Model::ItemCard::Base> m_Model;
    bool m_IsUnlock = false;
    ItemCardPanel* m_View = nullptr;  // the panel owns the grid that holds the cell
    std::string m_NameId;
    std::int32_t m_CurLv = 0;
    std::int32_t m_CardChip = 0;
    ItemClickState m_ClickState = ItemClickState::Lock;
    bool bound_ = false;
};

ENGINE_TYPE_NAME(NewItemCard, "Orvane.UI.NewItemCard")

}  // namespace Orvane::UI
