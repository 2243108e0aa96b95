#pragma once

#include "game/stage/card/WithModel.h"
#include "game/shell/model/ModelItemCard.h"
#include "engine/core/Ref.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

namespace Orvane::PlayStage::ItemCard {

// A grenade thrown at the weakest enemy in reach: it lands on the target and stuns the other side around it.
// A use fails, costing nothing, without a target or when the grenade's template cannot be loaded.
class Grenade : public WithModel<Orvane::Model::ItemCard::Grenade> {
public:
    static constexpr float Limit = 90;                                 // the reach, as a squared distance (about 9.49)
    static constexpr const char* PATH = "Prefab/Stage/Item/Grenade/";  // + the card's skin id

    bool Execute(engine::Vector2 dir) override;
    std::string_view ClassName() const override { return "Grenade"; }

    // Over enemies in order, skipping the holder: the role in reach (squared distance at most Limit) with the
    // least HP above 0, the later one on a tie; roles that have left play (dead, exited) never. None when no role
    // qualifies.
    static engine::Ref<RoleBase> PickTarget(const RoleBase& holder, const std::vector<engine::Ref<RoleBase>>& enemies);

    BOOST_DESCRIBE_CLASS(Grenade, (Base), (), (), ())
};
ENGINE_TYPE_NAME(Grenade, "Orvane.PlayStage.ItemCard.Grenade")

}  // namespace Orvane::PlayStage::ItemCard
