#pragma once

#include "game/stage/card/WithModel.h"
#include "game/shell/model/ModelItemCard.h"

#include <boost/describe.hpp>

#include <string_view>

namespace Orvane::PlayStage::ItemCard {

// Higher jumps: the HighJump buff (its numbers are the buff's own). A use succeeds when the buff is on afterwards.
class HighJump : public WithModel<Orvane::Model::ItemCard::HighJump> {
public:
    bool Execute(engine::Vector2 dir) override;
    std::string_view ClassName() const override { return "HighJump"; }

    BOOST_DESCRIBE_CLASS(HighJump, (Base), (), (), ())
};
ENGINE_TYPE_NAME(HighJump, "Orvane.PlayStage.ItemCard.HighJump")

}  // namespace Orvane::PlayStage::ItemCard
