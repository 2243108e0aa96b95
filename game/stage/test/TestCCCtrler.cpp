/*
 * Walks a character controller with separate horizontal and vertical moves in each frame; jumpV3.y
 * carries the vertical step from one frame to the next.
 */
#include "game/stage/test/TestCCCtrler.h"

#include "engine/core/Time.h"
#include "engine/core/math/Quaternion.h"
#include "engine/input/Input.h"

namespace Orvane::Demo {

void TestCCCtrler::Update() {
    if (!cc) return;
    const auto dt = static_cast<float>(engine::Time::DeltaTime());
    const float x = engine::Input::GetAxis("Horizontal");
    const float y = engine::Input::GetAxis("Vertical");
    isMoving = x != 0 || y != 0;
    if (isMoving) {
        _moveV3 = engine::Vector3(x, 0, y) * moveSpeed * dt;
        cc->Move(_moveV3);
        // Reached only with a non-zero input, so there is a direction to look along.
        if (body) body->Rotation(engine::Quaternion::LookRotation(_moveV3, engine::Vector3::up));
    }
    if (engine::Input::GetButton("Jump") && !_isJumping) {
        _isJumping = true;
        jumpV3.y = jumpSpeed;
        cc->Move(jumpV3);
    }
    // Landing ends a jump; otherwise the step falls (also off a ledge without a jump).
    if (_isJumping && cc->IsGrounded()) {
        _isJumping = false;
        jumpV3.y = 0;
    } else {
        // With gravity 2 and a frame of 0.02 s the step shrinks by 0.04, from 5 to 4.96.
        jumpV3.y -= gravity * dt;
        cc->Move(jumpV3);
    }
}

}  // namespace Orvane::Demo
