#pragma once

#include "game/stage/card/WithModel.h"
#include "game/shell/model/ModelItemCard.h"

#include <boost/describe.hpp>

#include <string_view>

namespace Orvane::PlayStage::ItemCard {

// A dash: the Rushing buff with the card's duration and speed. A use succeeds when the buff is on afterwards.
class Rushing : public WithModel<Orvane::Model::ItemCard::Rushing> {
public:
    bool Execute(engine::Vector2 dir) override;
    std::string_view ClassName() const override { return "Rushing"; }

    BOOST_DESCRIBE_CLASS(Rushing, (Base), (), (), ())
};
ENGINE_TYPE_NAME(Rushing, "Orvane.PlayStage.ItemCard.Rushing")

}  // namespace Orvane::PlayStage::ItemCard
