#pragma once

#include "game/stage/hud/CDTimerItem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>

namespace Orvane::PlayStage::ItemCard {
class Base;
}

namespace Orvane::PlayStage {

// The HUD button of one item card the player's role carries: its icon, name and cost, a mask while the card
// cannot be used, and its cooldown.
// - The tap comes on pointer up: the event system sends the up to the button that took the press, so lifting the
//   finger anywhere after pressing the button uses the card (the card decides whether it can). Down and drag do
//   nothing.
// - Init binds it to a controller; a second Init (a pooled button reused) leaves the first controller first.
//   Its subscriptions to the card end when it is destroyed.
class ItemCardBtn : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static constexpr const char* kIconPath = "Image/Stage/ItemCard/";

    engine::Ref<CDTimerItem> cdTimer;
    engine::Ref<engine::Image> iconImg;
    engine::Ref<engine::Image> useMask;  // shown while the card cannot be used
    engine::Ref<engine::Text> nameTxt;
    engine::Ref<engine::Text> costTxt;
    std::shared_ptr<ItemCard::Base> ctrler;

    // Binds the button to the card's controller; nothing bound for none.
    void Init(std::shared_ptr<ItemCard::Base> card);

    void OnPointerDown(engine::PointerEventData& eventData) override {}
    void OnPointerUp(engine::PointerEventData& eventData) override;

    BOOST_DESCRIBE_CLASS(ItemCardBtn, (engine::Behaviour), (cdTimer, iconImg, useMask, nameTxt, costTxt), (), ())

protected:
    void OnDestroy() override;

private:
    void On_enable_VC(const bool& nv, const bool& ov);
    void On_cost_VC(const std::int32_t& nv, const std::int32_t& ov);
    void Unbind();
};
ENGINE_TYPE_NAME(ItemCardBtn, "Orvane.PlayStage.ItemCardBtn")

}  // namespace Orvane::PlayStage
