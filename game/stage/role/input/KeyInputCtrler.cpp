#include "game/stage/role/input/KeyInputCtrler.h"

#include "game/stage/role/RoleBase.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Orvane::PlayStage::Role::Act {

void KeyInputCtrler::Update() {
    const float h = engine::Input::GetAxis("Horizontal");
    const float v = engine::Input::GetAxis("Vertical");
    const auto dt = static_cast<float>(engine::Time::DeltaTime());
    if (h != 0 || v != 0) {
        if (!isMoving()) OnMoveStart();
        OnMove(h, v, dt);
    } else if (isMoving()) {
        OnMoveEnd();
    }
    const bool jumpHeld = engine::Input::GetButton("Jump");
    if (jumpHeld) onJumpStart.Raise();
    const bool fireHeld = engine::Input::GetButton("Fire1");
    if (fireHeld) onAttake.Raise(0, 0);

    axHrz = h;
    axVtc = v;
    jump = jumpHeld;
    fire1 = fireHeld;
    isGrounded = cc && cc->IsGrounded();
    isJumping = role && role->jumpCtrler && role->jumpCtrler->isJumping();
}

}  // namespace Orvane::PlayStage::Role::Act
