#pragma once

#include "game/stage/card/ItemCardBase.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage::ItemCard {

// A card whose controller is the role's car.
class Drive : public Base {
public:
    BOOST_DESCRIBE_CLASS(Drive, (Base), (), (), ())
};
ENGINE_TYPE_NAME(Drive, "Orvane.PlayStage.ItemCard.Drive")

}  // namespace Orvane::PlayStage::ItemCard
