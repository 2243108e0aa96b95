#pragma once

#include "game/stage/card/ItemCardBase.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage::ItemCard {

// A card whose controller is the role's gun (the RPG card's).
class Gun : public Base {
public:
    BOOST_DESCRIBE_CLASS(Gun, (Base), (), (), ())
};
ENGINE_TYPE_NAME(Gun, "Orvane.PlayStage.ItemCard.Gun")

}  // namespace Orvane::PlayStage::ItemCard
