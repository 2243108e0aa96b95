/*
 * Each frame JumpStep updates the vertical step and the jump and fall flags, then MoveNow applies
 * the whole pending displacement. Setters change that same vector between frames.
 */
#include "game/stage/role/act/GravityCCCtrler.h"

#include "game/stage/role/Model.h"
#include "engine/core/Time.h"

namespace Orvane::PlayStage::Role::Act {

void GravityCCCtrler::SetJumpImpulse(float y) {
    _tempV3.y = y;
    _isJumping = true;
    // Lifts the role before the next Update; still grounded there, LandingCheck would end the jump
    // and zero its step.
    MoveNow();
}

void GravityCCCtrler::SetRise(float y) {
    _tempV3.y += y;
    _isJumping = true;
}

void GravityCCCtrler::SetMove(float x, float z) {
    _tempV3.x = x;
    _tempV3.z = z;
}

void GravityCCCtrler::BindGravity(std::shared_ptr<Model> model) {
    if (model_) model_->gravity.Off(IObservable<float>::Handler::Bind<&GravityCCCtrler::OnGravity>(*this));
    model_ = std::move(model);
    if (model_) model_->gravity.OnAndInit(IObservable<float>::Handler::Bind<&GravityCCCtrler::OnGravity>(*this));
}

void GravityCCCtrler::OnDestroy() { BindGravity(nullptr); }

void GravityCCCtrler::Update() {
    JumpStep(static_cast<float>(engine::Time::DeltaTime()));
    MoveNow();
}

void GravityCCCtrler::MoveNow() {
    if (cc) cc->Move(_tempV3);
}

void GravityCCCtrler::JumpStep(float dt) {
    if (_isFalling) {
        LandingCheck();
        _tempV3.y -= gravity * dt;
        return;
    }
    if (_isJumping) {
        // Past the top both flags are set, so landing raises onJumpEnd and then onFallEnd.
        if (_tempV3.y < 0) {
            _isFalling = true;
            onFallDown.Raise();
        }
        LandingCheck();
        _tempV3.y -= gravity * dt;
        return;
    }
    if (Grounded()) {
        // A count of 0 leaves the small downward step from landing in place; only a brief loss of
        // ground clears it.
        if (leaveGroundFrameCount_ != 0) {
            _tempV3.y = 0;
            leaveGroundFrameCount_ = 0;
        }
        return;
    }
    ++leaveGroundFrameCount_;
    // Four frames off the ground are tolerated; the fifth starts the fall.
    if (leaveGroundFrameCount_ < kFallFrames) return;
    _isFalling = true;
    onFallDown.Raise();
    _tempV3.y -= gravity * dt;
}

void GravityCCCtrler::LandingCheck() {
    if (!Grounded()) return;
    if (_isJumping) {
        _isJumping = false;
        onJumpEnd.Raise();
    }
    if (_isFalling) {
        _isFalling = false;
        onFallEnd.Raise();
    }
    _tempV3.y = 0;
    leaveGroundFrameCount_ = 0;
}

}  // namespace Orvane::PlayStage::Role::Act
