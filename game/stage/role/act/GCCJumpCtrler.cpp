/*
 * Forwards jump requests to the gravity controller, which holds the jump and fall state, so a
 * refused jump leaves the pending motion untouched.
 */
#include "game/stage/role/act/GCCJumpCtrler.h"

#include "game/stage/role/RoleBase.h"
#include "game/stage/role/act/GravityCCCtrler.h"

namespace Orvane::PlayStage::Role::Act {

bool GCCJumpCtrler::Jump() {
    if (!gc || !role || !role->model || !gc->canJump()) return false;
    gc->SetJumpImpulse(role->model->jumpSpeed.Value());
    return true;
}

bool GCCJumpCtrler::canJump() const { return gc && gc->canJump(); }
bool GCCJumpCtrler::isJumping() const { return gc && gc->isJumping(); }

}  // namespace Orvane::PlayStage::Role::Act
