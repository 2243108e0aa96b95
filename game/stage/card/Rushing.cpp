/*
 * Passes the card model to the Rushing buff through SetCardBuff, whose result becomes the result
 * of the use.
 */
#include "game/stage/card/Rushing.h"

#include "game/stage/card/BuffCard.h"
#include "game/stage/role/RoleBase.h"

namespace Orvane::PlayStage::ItemCard {

bool Rushing::Execute(engine::Vector2) { return SetCardBuff(*role, Buff::Type::Rushing, model); }

}  // namespace Orvane::PlayStage::ItemCard
