#pragma once

#include "game/stage/role/input/InputCtrler.h"
#include "engine/core/Ref.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage::Role::Act {

class UIInputCtrler;

// The input controller of a role played at a keyboard: the engine's axes "Horizontal" and "Vertical" (arrows and
// WASD) move it, a held "Jump" (Space) asks for a jump and a held "Fire1" (J) for a shot every frame.
// - The axes are not normalised: a diagonal moves faster than a straight line.
// - It stays moving while an axis is off 0, also while the role's move gate is closed, so reopening the gate
//   with a key still held moves the role again at once.
// - On a role that also carries the HUD's touch controller (the player's), it does not take the role: it feeds
//   the touch controller (touch), so the role keeps one input of each kind and hears both devices.
// - The inspection fields mirror the last frame.
class KeyInputCtrler : public InputCtrler {
public:
    float axHrz = 0;
    float axVtc = 0;
    bool jump = false;
    bool fire1 = false;
    bool isGrounded = false;
    bool isJumping = false;
    engine::Ref<UIInputCtrler> touch;  // the touch controller it feeds; found on its object when it starts

    BOOST_DESCRIBE_CLASS(KeyInputCtrler, (InputCtrler), (axHrz, axVtc, jump, fire1, isGrounded, isJumping), (), ())

protected:
    void Start() override;
    void Update() override;

private:
    bool keysMoving_ = false;  // an axis was off 0 last frame
};
ENGINE_TYPE_NAME(KeyInputCtrler, "Orvane.PlayStage.Role.Act.KeyInputCtrler")

}  // namespace Orvane::PlayStage::Role::Act
