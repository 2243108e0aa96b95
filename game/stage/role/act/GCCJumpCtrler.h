#pragma once

#include "game/stage/role/act/IJumpCtrler.h"
#include "engine/core/Ref.h"

namespace Orvane::PlayStage {
class RoleBase;
}

namespace Orvane::PlayStage::Role::Act {

class GravityCCCtrler;

// Jumps a role through its gravity controller with the role's jump speed; refused while jumping or falling.
class GCCJumpCtrler final : public IJumpCtrler {
public:
    GCCJumpCtrler(engine::Ref<RoleBase> role, engine::Ref<GravityCCCtrler> gc)
        : role(std::move(role)), gc(std::move(gc)) {}

    engine::Ref<RoleBase> role;
    engine::Ref<GravityCCCtrler> gc;

    bool Jump() override;
    void JumpEnd() override {}
    bool canJump() const override;
    bool isJumping() const override;
};

}  // namespace Orvane::PlayStage::Role::Act
