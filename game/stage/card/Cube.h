#pragma once

#include "game/stage/card/WithModel.h"
#include "game/shell/model/ModelItemCard.h"

#include <boost/describe.hpp>

#include <string_view>

namespace Orvane::PlayStage::ItemCard {

// A cube placed on the ground where the holder stands, turned as its body faces (the cube's template puts its
// block behind the role). A use fails, costing nothing, only when the cube's template cannot be loaded.
class Cube : public WithModel<Orvane::Model::ItemCard::Cube> {
public:
    static constexpr const char* PATH = "Prefab/Stage/Item/Cube/";  // + the card's skin id

    bool Execute(engine::Vector2 dir) override;
    std::string_view ClassName() const override { return "Cube"; }

    BOOST_DESCRIBE_CLASS(Cube, (Base), (), (), ())
};
ENGINE_TYPE_NAME(Cube, "Orvane.PlayStage.ItemCard.Cube")

}  // namespace Orvane::PlayStage::ItemCard
