#pragma once

#include "game/stage/card/ItemCardBase.h"
#include "game/shell/model/ModelItemCard.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>

namespace Orvane::PlayStage::ItemCard {

// The base of the gun cards (the RPG card's): a use mounts the gun's weapon on the role, once. The role fires
// it through its attack controller, reading the magazine numbers from gunModel.
// - A use fails, changing nothing, while the role has a weapon mounted; so the weapon is shown once and every
//   later use fails.
// - A weapon whose template cannot be loaded (or a skin without the weapon bone) makes the use fail with the
//   weapon row and layer shown again as before; the loader logs the path.
class Gun : public Base {
public:
    std::shared_ptr<Orvane::Model::ItemCard::Gun> gunModel;  // the model when it is a gun's, else null
    bool isShowWeapon = false;

    void Init() override;
    bool Execute(engine::Vector2 dir) override;
    std::string_view ClassName() const override { return "Gun"; }

    BOOST_DESCRIBE_CLASS(Gun, (Base), (), (), ())
};
ENGINE_TYPE_NAME(Gun, "Orvane.PlayStage.ItemCard.Gun")

}  // namespace Orvane::PlayStage::ItemCard
