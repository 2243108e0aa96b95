#pragma once

#include "game/stage/objects/SealDoor.h"
#include "framework/core/reactive/Observable.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {

// The door of a lock area. Intact it is shut and opens for a hunter while one stands in range (hunters do not
// read it then); escapers break it open by reading it, and a hunter (or an alive escaper) mends a broken door.
// - A reader that is gone or dead never breaks or mends it.
class LockDoor : public SealDoor {
public:
    Observable<bool> isBroken{false, "LockDoor.isBroken"};

    std::string_view ClassName() const override { return "LockDoor"; }

    bool InOutFilter(RoleBase& role, bool isEnter) override;
    bool isResetProcessAtFinish() const override { return true; }
    bool isKickAllRoleAtFinish() const override { return true; }
    void OnReadFinish() override;

    BOOST_DESCRIBE_CLASS(LockDoor, (SealDoor), (), (), ())
};
ENGINE_TYPE_NAME(LockDoor, "Orvane.PlayStage.LockDoor")

}  // namespace Orvane::PlayStage
