#pragma once

#include "game/stage/card/Gun.h"
#include "game/stage/card/WithModel.h"
#include "game/shell/model/ModelItemCard.h"

#include <boost/describe.hpp>

#include <string_view>

namespace Orvane::PlayStage::ItemCard {

// The rocket launcher: a gun card whose weapon fires the RPG's bullets.
class RPG : public WithModel<Orvane::Model::ItemCard::RPG, Gun> {
public:
    std::string_view ClassName() const override { return "RPG"; }

    BOOST_DESCRIBE_CLASS(RPG, (Gun), (), (), ())
};
ENGINE_TYPE_NAME(RPG, "Orvane.PlayStage.ItemCard.RPG")

}  // namespace Orvane::PlayStage::ItemCard
