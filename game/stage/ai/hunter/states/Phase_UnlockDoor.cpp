#include "game/stage/ai/hunter/states/Phase_UnlockDoor.h"

#include "game/stage/objects/EscapeDoor.h"

namespace Orvane::PlayStage::Role::AI::Hunter::States {

void Phase_UnlockDoor::Update_Main() {
    bool rechosen = false;
    for (;;) {
        if (!door) door = RandomEscapeDoor();
        if (!door || !door->outdoorAnchor) return;
        if (!NavWith(door->outdoorAnchor.Get(), 0, kReach)) return;
        // There already: the next door is this step's, at most once (see Main_StateBase).
        if (rechosen) return;
        door = {};
        rechosen = true;
    }
}

}  // namespace Orvane::PlayStage::Role::AI::Hunter::States
