/*
 * Translates move and jump requests into the pending motion that GravityCCCtrler applies; nothing
 * here moves the character itself.
 */
#include "game/stage/role/RoleBase.h"
#include "game/stage/role/act/GCCJumpCtrler.h"
#include "game/stage/role/act/GCCMoveCtrler.h"
#include "game/stage/role/act/GravityCCCtrler.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"

namespace Orvane::PlayStage::Role::Act {

void GCCMoveCtrler::MoveStop() {
    if (gc) gc->SetMove(0, 0);
}

void GCCMoveCtrler::Move(float x, float y, float delta) {
    if (!gc || !role) return;
    const float v = role->model->moveSpeed.Value();
    // The step is a distance for one frame: speed 3, a 0.1 s frame and x = 1 give 0.3.
    gc->SetMove(v * delta * x, v * delta * y);
    // A zero direction has no heading, so the body keeps its last facing.
    if ((x != 0 || y != 0) && role->body)
        role->body->Rotation(engine::Quaternion::LookRotation(engine::Vector3(x, 0, y), engine::Vector3::up));
}

bool GCCJumpCtrler::Jump() {
    if (!gc || !role || !gc->canJump()) return false;
    gc->SetJumpImpulse(role->model->jumpSpeed.Value());
    return true;
}

bool GCCJumpCtrler::canJump() const { return gc && gc->canJump(); }
bool GCCJumpCtrler::isJumping() const { return gc && gc->isJumping(); }

}  // namespace Orvane::PlayStage::Role::Act
