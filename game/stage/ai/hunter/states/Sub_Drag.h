#pragma once

#include "game/stage/ai/hunter/states/Sub_StateBase.h"
#include "game/stage/objects/LockDoor.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

#include <boost/describe/enum.hpp>

namespace Orvane::PlayStage::Role::AI::Hunter::States {

// The drag of the caught escapers into a lock area: to the outdoor anchor of the lock door nearest the hunter
// (chosen at each start), a straight leg to the centre of the lock area nearest that door, every dragged escaper
// let go there, and a straight leg back out to the anchor.
// - The leg into the area is given kLegSteps steps: a hunter that has not come within 1 unit of the centre by
//   then (pushed off the leg, stopped short) goes back to the door and takes the leg again; after kLegTries legs
//   it lets the escapers go where it stands. So a drag ends in the lock area or is given up, never walked for
//   ever.
// - No lock door or no lock area on the stage: nothing is sent.
class Sub_Drag : public Sub_StateBase {
public:
    enum class SubState { ToOutDoor = 0, ToAreaCenter = 1, OutLockArea = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(SubState, ToOutDoor, ToAreaCenter, OutLockArea)

    static constexpr float kAnchorShort = 0.1f;  // the leg to the anchor ends this short of it
    static constexpr float kAnchorReach = 0.5f;  // arrival radius at the anchor
    static constexpr float kCentreReach = 1;     // arrival radius at the area's centre (3D)
    static constexpr int kLegSteps = 8;          // 6 s at 0.75 s a step; the leg is about 5 units
    static constexpr int kLegTries = 3;

    SubState subState = SubState::ToOutDoor;
    engine::Ref<LockDoor> door;              // the lock door used
    engine::Ref<engine::Collider> lockArea;  // the lock area used
    int legSteps = 0;                        // steps on the current leg into the area
    int legTries = 0;                        // legs into the area taken since the start

    // 0.75 s.
    float createNewRefreshRate() override { return 0.75f; }
    void OnStart() override;
    void Update_Main() override;

private:
    // Lets every dragged escaper go and walks back out to the door.
    void Release(RoleBase& self);
};

}  // namespace Orvane::PlayStage::Role::AI::Hunter::States
