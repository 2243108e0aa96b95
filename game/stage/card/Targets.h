#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace Orvane::PlayStage {
class RoleBase;
}

namespace Orvane::PlayStage::ItemCard {

// The roles of the running match a card of holder aims at: the other side's (the hunters for an escaper, the
// escapers for a hunter) or the holder's own side (the holder included), in the stage's order. Empty without a
// stage. Valid during the call that asked.
const std::vector<engine::Ref<RoleBase>>& OtherSide(const RoleBase& holder);
const std::vector<engine::Ref<RoleBase>>& OwnSide(const RoleBase& holder);

}  // namespace Orvane::PlayStage::ItemCard
