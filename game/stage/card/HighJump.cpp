/*
 * Hands the use to SetCardBuff, so a refused buff makes Execute false and costs nothing.
 */
#include "game/stage/card/HighJump.h"

#include "game/stage/card/BuffCard.h"
#include "game/stage/role/RoleBase.h"

namespace Orvane::PlayStage::ItemCard {

bool HighJump::Execute(engine::Vector2) { return SetCardBuff(*role, Buff::Type::HighJump, model); }

}  // namespace Orvane::PlayStage::ItemCard
