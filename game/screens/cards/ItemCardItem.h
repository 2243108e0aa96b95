#pragma once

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

// The older card cell: icon, level and a fragment bar that shows the level-up cue once the fragments reach the
// next level. A tap lights this cell alone (its button off; the other cells of its row unlit, their buttons on),
// lights every slot of a loadout row but the card's own, and tells the item-card panel the card. On the hunter side card 1004 takes no
// tap. No screen hands it a card today; it stands on its own.
class ItemCardItem : public engine::Behaviour, public IRecycable {
public:
    // Set in the template. sliderParent holds "slider" (the bar's fill), which holds "sliderText".
    engine::Ref<UIButton> clickBtn;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> lvText;
    engine::Ref<engine::Image> sliderParent;

    // Shows the card; panel is the object of the item-card panel, row the loadout row (may be none).
    void Set(std::shared_ptr<Model::ItemCard::Base> model, bool isUnlock, std::int32_t count,
             engine::Ref<engine::SceneObject> panel, engine::Ref<engine::SceneObject> row);
    void OnRecycle() override;
    void OnTap();

    const std::shared_ptr<Model::ItemCard::Base>& Model() const { return m_Model; }

    BOOST_DESCRIBE_CLASS(ItemCardItem, (engine::Behaviour), (clickBtn, icon, lvText, sliderParent), (), ())

protected:
    void Awake() override;

private:
    std::shared_ptr<Model::ItemCard::Base> m_Model;
    engine::Ref<engine::SceneObject> panel_;
    engine::Ref<engine::SceneObject> row_;
    engine::Ref<engine::SceneObject> cardParent_;  // the cell's parent: the row of cells
};

ENGINE_TYPE_NAME(ItemCardItem, "Orvane.UI.ItemCardItem")

}  // namespace Orvane::UI
