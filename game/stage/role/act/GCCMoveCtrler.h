#pragma once

#include "game/stage/role/act/IMoveCtrler.h"
#include "engine/core/Ref.h"

namespace Orvane::PlayStage {
class RoleBase;
}

namespace Orvane::PlayStage::Role::Act {

class GravityCCCtrler;

// Moves a role through its gravity controller: the input direction times the role's move speed and the frame
// time becomes the pending horizontal step, and the role's body turns to face it.
class GCCMoveCtrler final : public IMoveCtrler {
public:
    GCCMoveCtrler(engine::Ref<RoleBase> role, engine::Ref<GravityCCCtrler> gc)
        : role(std::move(role)), gc(std::move(gc)) {}

    engine::Ref<RoleBase> role;
    engine::Ref<GravityCCCtrler> gc;

    void MoveStart() override {}
    // Horizontal motion stops at once; the vertical step goes on.
    void MoveStop() override;
    void Move(float x, float y, float delta) override;
};

}  // namespace Orvane::PlayStage::Role::Act
