#pragma once

#include "game/stage/card/WithModel.h"
#include "game/shell/model/ModelItemCard.h"

#include <boost/describe.hpp>

#include <string_view>

namespace Orvane::PlayStage::ItemCard {

// The car: the Drive buff with the card's duration and speed, which shows the car of the card's skin in place
// of the role's skin. A use succeeds when the buff is on afterwards with the car shown; a car whose template
// cannot be loaded ends the buff again and the use fails (the loader logs the path).
class Drive : public WithModel<Orvane::Model::ItemCard::Drive> {
public:
    bool Execute(engine::Vector2 dir) override;
    std::string_view ClassName() const override { return "Drive"; }

    BOOST_DESCRIBE_CLASS(Drive, (Base), (), (), ())
};
ENGINE_TYPE_NAME(Drive, "Orvane.PlayStage.ItemCard.Drive")

}  // namespace Orvane::PlayStage::ItemCard
