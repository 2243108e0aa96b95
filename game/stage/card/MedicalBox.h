#pragma once

#include "game/stage/card/WithModel.h"
#include "game/shell/model/ModelItemCard.h"
#include "engine/core/Ref.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

namespace Orvane::PlayStage::ItemCard {

// A medical box thrown at the team-mate in reach with the least HP (a knocked-down one first): it heals the
// holder's side around it. A use fails, costing nothing, when that target is at full HP or the box's template
// cannot be loaded.
class MedicalBox : public WithModel<Orvane::Model::ItemCard::MedicalBox> {
public:
    static constexpr float Limit = 90;                                    // the reach, as a squared distance
    static constexpr const char* PATH = "Prefab/Stage/Item/MedicalBox/";  // + the card's skin id

    bool Execute(engine::Vector2 dir) override;
    std::string_view ClassName() const override { return "MedicalBox"; }

    // Starting from the holder, over its side in order (the holder included): the role in reach (squared
    // distance at most Limit) with the least HP, the later one on a tie; a knocked-down role (HP 0) counts,
    // roles that have left play (dead, exited) never.
    static engine::Ref<RoleBase> PickTarget(RoleBase& holder, const std::vector<engine::Ref<RoleBase>>& mates);

    BOOST_DESCRIBE_CLASS(MedicalBox, (Base), (), (), ())
};
ENGINE_TYPE_NAME(MedicalBox, "Orvane.PlayStage.ItemCard.MedicalBox")

}  // namespace Orvane::PlayStage::ItemCard
