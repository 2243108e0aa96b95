#pragma once

#include "game/stage/objects/ItemDropable.h"
#include "game/stage/objects/RoleAreaTrigger.h"
#include "game/shell/model/ModelItemCard.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>

namespace Orvane::PlayStage::Mono {

// The grenade of the Grenade card: where it lands, every role of the other side in its area loses the card's
// damage and, still standing, is dizzy for the card's dizzy time; the thrower's side is untouched.
// - Numbers are the card's as it lands; without a card model the landing logs an error and hurts nobody.
class Grenade : public ItemDropable {
public:
    engine::Ref<RoleAreaTrigger> effectPfb;
    std::shared_ptr<Model::ItemCard::Grenade> model;  // set by the card before the throw

    std::string_view ClassName() const override { return "Grenade"; }
    void OnDropEnd() override;

    BOOST_DESCRIBE_CLASS(Grenade, (ItemDropable), (effectPfb), (), ())
};
ENGINE_TYPE_NAME(Grenade, "Orvane.PlayStage.Mono.Grenade")

}  // namespace Orvane::PlayStage::Mono
