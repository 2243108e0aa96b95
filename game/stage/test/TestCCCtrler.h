#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

namespace Orvane::Demo {

// A test scene's character controller walked from the keyboard, for trying movement on its own: the axes
// "Horizontal" and "Vertical" move it at moveSpeed and turn body along the step, a held "Jump" jumps.
// - The vertical step is a distance per frame (jumpSpeed at the take-off, lowered by gravity x delta time each
//   frame it is not landing from a jump), so the jump's height depends on the frame rate.
class TestCCCtrler : public engine::Behaviour {
public:
    engine::Ref<engine::CharacterController> cc;
    engine::Ref<engine::Transform> body;
    float moveSpeed = 5;
    float jumpSpeed = 5;
    float gravity = 2;
    bool isMoving = false;
    engine::Vector3 _moveV3;  // the last move step
    engine::Vector3 jumpV3;   // y: the vertical step per frame
    bool _isJumping = false;

    BOOST_DESCRIBE_CLASS(TestCCCtrler, (engine::Behaviour),
                         (cc, body, moveSpeed, jumpSpeed, gravity, isMoving, _moveV3, jumpV3, _isJumping), (), ())

protected:
    void Update() override;
};
ENGINE_TYPE_NAME(TestCCCtrler, "Orvane.Demo.TestCCCtrler")

}  // namespace Orvane::Demo
