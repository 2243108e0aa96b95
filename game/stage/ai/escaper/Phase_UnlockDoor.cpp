/*
 * Steers the role to a remembered door, once at each start and then on steps that find it standing
 * still.
 */
#include "game/stage/ai/escaper/Phase_UnlockDoor.h"

#include "game/stage/objects/EscapeDoor.h"
#include "game/stage/role/RoleBase.h"
#include "engine/core/Random.h"

namespace Orvane::PlayStage::Role::AI::Escaper::States {

void Phase_UnlockDoor::OnStart() {
    Main_StateBase::OnStart();
    if (door) {
        const int n = c++;
        // The counter's first value, 0, is a multiple of either divisor and always redraws; 1
        // never does, 2 does only with divisor 2, and 6 always does.
        if (n % engine::Random::Range(kMinKeep, kMaxKeepExclusive) == 0) door = RandomLockedEscapeDoor();
    } else {
        door = RandomLockedEscapeDoor();
    }
    NavToDoor();
}

void Phase_UnlockDoor::Update_Main() {
    // With no closed door found at the start, every step looks again.
    if (!door) door = RandomLockedEscapeDoor();
    const RoleBase* r = role();
    if (!r) return;
    const auto* input = r->moveInput.Get();
    if (input && input->isMoving()) return;
    NavToDoor();
}

void Phase_UnlockDoor::NavToDoor() {
    if (door && door->outdoorAnchor) NavWithScale(door->outdoorAnchor.Get(), EscapeDoorRange, kStopScale);
}

}  // namespace Orvane::PlayStage::Role::AI::Escaper::States
