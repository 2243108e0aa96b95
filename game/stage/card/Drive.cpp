/*
 * Sets the Drive buff, then counts the use only if an active car is there.
 */
#include "game/stage/card/Drive.h"

#include "game/stage/card/BuffCard.h"
#include "game/stage/role/RoleBase.h"
#include "engine/core/SceneObject.h"

namespace Orvane::PlayStage::ItemCard {

bool Drive::Execute(engine::Vector2) {
    if (!SetCardBuff(*role, Buff::Type::Drive, model)) return false;
    if (role->drive && role->drive->Owner().ActiveSelf()) return true;
    // Ends the buff set above, so a failed use leaves no Drive running.
    role->SetBuffOff(Buff::Type::Drive);
    return false;
}

}  // namespace Orvane::PlayStage::ItemCard
