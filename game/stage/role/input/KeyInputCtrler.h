#pragma once

#include "game/stage/role/input/InputCtrler.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage::Role::Act {

// The input controller of a role played at a keyboard: the engine's axes "Horizontal" and "Vertical" (arrows and
// WASD) move it, a held "Jump" (Space) asks for a jump and a held "Fire1" (J) for a shot every frame.
// - The axes are not normalised: a diagonal moves faster than a straight line.
// - It stays moving while an axis is off 0, also while the role's move gate is closed, so reopening the gate
//   with a key still held moves the role again at once.
// - The inspection fields mirror the last frame.
class KeyInputCtrler : public InputCtrler {
public:
    float axHrz = 0;
    float axVtc = 0;
    bool jump = false;
    bool fire1 = false;
    bool isGrounded = false;
    bool isJumping = false;

    BOOST_DESCRIBE_CLASS(KeyInputCtrler, (InputCtrler), (axHrz, axVtc, jump, fire1, isGrounded, isJumping), (), ())

protected:
    void Update() override;
};
ENGINE_TYPE_NAME(KeyInputCtrler, "Orvane.PlayStage.Role.Act.KeyInputCtrler")

}  // namespace Orvane::PlayStage::Role::Act
