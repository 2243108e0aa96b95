#pragma once

namespace Orvane::PlayStage {

class RoleBase;

// A stage object that acts at once when a role touches it (the exit, the items lying about).
class IPickableItem {
public:
    virtual ~IPickableItem() = default;
    virtual void OnRolePick(RoleBase& role) = 0;
};

}  // namespace Orvane::PlayStage
