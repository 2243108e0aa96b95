#pragma once

#include "game/stage/ai/escaper/Main_StateBase.h"
#include "game/stage/objects/EscapeDoor.h"
#include "engine/core/Ref.h"

namespace Orvane::PlayStage::Role::AI::Escaper::States {

// Phase UnlockDoor: walks to a closed escape door's outdoor anchor and stands there, so that the role reads
// (opens) it; the first door opened moves the phase on.
// - The door is chosen at the first two starts; later starts keep it unless the start counter falls on a multiple
//   of a fresh draw of 2 or 3.
// - The target point lies half the arrival radius (0.1) short of the anchor, well inside the path follower's stop
//   radius (0.5): the role comes in with a few short legs before it stands within the arrival radius.
class Phase_UnlockDoor : public Main_StateBase {
public:
    static constexpr float kRefreshRate = 0.5f;
    static constexpr int kMinKeep = 2, kMaxKeepExclusive = 4;  // the start counter's divisor, 2 or 3
    static constexpr float kStopScale = 0.5f;

    engine::Ref<EscapeDoor> door;  // the chosen door; none when no closed door was found
    int c = 0;                     // starts counted once a door is remembered

    float createNewRefreshRate() override { return kRefreshRate; }
    void OnStart() override;
    void Update_Main() override;

private:
    // One navigation step to the door's outdoor anchor; nothing without a door or an anchor.
    void NavToDoor();
};

}  // namespace Orvane::PlayStage::Role::AI::Escaper::States
