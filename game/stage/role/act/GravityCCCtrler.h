#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>

namespace Orvane::PlayStage::Role {
class Model;
}

namespace Orvane::PlayStage::Role::Act {

// Owns a role's pending motion and its jump and fall state, and moves the character controller by it every
// frame.
// - Horizontal: the move controller sets x and z (speed x frame time), applied every frame until changed.
// - Vertical: a per-frame step not scaled by frame time: a jump sets it, each frame lowers it by gravity x frame
//   time; so jump height depends on the frame rate (30 frames a second in play).
// - Walking off an edge turns into a fall only after kFallFrames frames off the ground; until then the role keeps
//   its last vertical step. A landed role keeps a downward step of gravity x frame time, which holds it to the
//   ground.
// - Starts falling (a new role drops onto the ground). A disabled or inactive object stops its step.
class GravityCCCtrler : public engine::Behaviour {
public:
    static constexpr std::int32_t kFallFrames = 5;

    engine::Event<> onJumpEnd;   // a jump landed
    engine::Event<> onFallEnd;   // a fall landed
    engine::Event<> onFallDown;  // a fall began
    float gravity = 9.8f;        // replaced by the role's gravity when set up
    engine::Ref<engine::CharacterController> cc;

    bool canJump() const { return !_isJumping && !_isFalling; }
    bool isJumping() const { return _isJumping; }
    bool isFalling() const { return _isFalling; }
    // Sets the vertical step, marks jumping and moves at once by the whole pending displacement.
    void SetJumpImpulse(float y);
    // Adds y to the vertical step and marks jumping, without moving now.
    void SetRise(float y);
    // Sets x and z of the pending displacement.
    void SetMove(float x, float z);
    void Log(const char* title) const {}
    // Follows the model's gravity from now on (its value at once); the subscription goes with this component.
    void BindGravity(std::shared_ptr<Model> model);

    // The pending displacement (for tests and tools).
    engine::Vector3 pending() const { return _tempV3; }
    std::int32_t leaveGroundFrameCount() const { return leaveGroundFrameCount_; }

    BOOST_DESCRIBE_CLASS(GravityCCCtrler, (engine::Behaviour), (gravity, cc), (), ())

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void JumpStep(float dt);
    void LandingCheck();
    bool Grounded() const { return cc && cc->IsGrounded(); }
    void MoveNow();
    void OnGravity(float nv, float ov) { gravity = nv; }

    bool _isJumping = false;
    bool _isFalling = true;
    engine::Vector3 _tempV3{};
    std::int32_t leaveGroundFrameCount_ = 0;
    std::shared_ptr<Model> model_;  // whose gravity is followed
};
ENGINE_TYPE_NAME(GravityCCCtrler, "Orvane.PlayStage.Role.Act.GravityCCCtrler")

}  // namespace Orvane::PlayStage::Role::Act
