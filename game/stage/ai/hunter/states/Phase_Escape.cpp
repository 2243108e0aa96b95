#include "game/stage/ai/hunter/states/Phase_Escape.h"

#include "game/stage/objects/EscapeDoor.h"

namespace Orvane::PlayStage::Role::AI::Hunter::States {

void Phase_Escape::OnStart() {
    Main_StateBase::OnStart();
    door = RandomEscapeDoor();
}

void Phase_Escape::Update_Main() {
    bool rechosen = false;
    for (;;) {
        if (!door || !door->indoorAnchor) return;
        if (!NavWith(door->indoorAnchor.Get(), 0, kReach)) return;
        // There already: the next door is this step's, at most once (see Main_StateBase).
        if (rechosen) return;
        door = RandomEscapeDoor();
        rechosen = true;
    }
}

}  // namespace Orvane::PlayStage::Role::AI::Hunter::States
