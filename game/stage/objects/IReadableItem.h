#pragma once

namespace Orvane::PlayStage {

class RoleBase;

// A stage object that a standing role reads (opens, unlocks, rescues) while it is in its range. The role asks
// every readable in range to start when its move input stops and to stop when it starts again.
// Implemented by engine objects (scene components): the role follows their life.
class IReadableItem {
public:
    virtual ~IReadableItem() = default;
    // True when this call started a read; callers ignore it.
    virtual bool StartRead(RoleBase& role) = 0;
    // True when this call stopped a read; callers ignore it.
    virtual bool StopRead(RoleBase& role) = 0;
    // The role leaves play (killed, exited, destroyed) or the range without moving: it stops reading and is no
    // longer counted among the roles in range.
    virtual void OnRoleGone(RoleBase& role) {}
};

}  // namespace Orvane::PlayStage
