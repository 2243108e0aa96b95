/*
 * Drives a role through its navigation input with two independent chains of time-outs, one for
 * destinations and one for jumps. Each callback sets its own successor, so clearing the stored
 * timer id is what breaks a chain. The role's death, its exit, the stage's destruction and the
 * destructor all lead to Stop, which undoes the subscriptions made in the constructor.
 */
#include "game/stage/ai/RandomAI.h"

#include "game/stage/role/Model.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/role/input/NavInputCtrler.h"
#include "game/stage/stage/Stage.h"
#include "framework/core/reactive/IListenable.h"
#include "framework/core/timer/Timer.h"
#include "engine/base/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"

namespace Orvane::PlayStage::Role::AI {

namespace {

// A uniform point of the unit ball, by rejection; the centre when the draws keep missing it.
engine::Vector3 InsideUnitSphere() {
    // About half of the cube's volume lies inside the ball (pi/6, roughly 0.52), so a few draws
    // normally suffice and the limit only bounds the loop.
    for (int i = 0; i < 100; ++i) {
        const engine::Vector3 v{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                                engine::Random::Range(-1.0f, 1.0f)};
        if (v.x * v.x + v.y * v.y + v.z * v.z <= 1) return v;
    }
    return {};
}

}  // namespace

RandomAI::RandomAI(const engine::Ref<Act::NavInputCtrler>& nav, const engine::Ref<RoleBase>& role)
    : nav_(nav), role_(role), model_(role ? role->model : nullptr) {
    // A null role also gives a null model_, so this test covers role_ for the code below. running_
    // stays false, which keeps Stop from touching the missing model.
    if (!nav_ || !model_) {
        engine::Log::Error("[RandomAI] needs a navigation input and a role with its model; it does nothing");
        return;
    }
    running_ = true;
    model_->isDead.Listen(true, IListenable<bool>::Handler::Bind<&RandomAI::OnRoleGone>(this));
    model_->isExit.Listen(true, IListenable<bool>::Handler::Bind<&RandomAI::OnRoleGone>(this));
    Stage::On(Stage::Event::Destroy, Stage::Action::Bind<&RandomAI::Stop>(this));
    Move();
    if (role_->isEscaper()) JumpLater();
}

RandomAI::~RandomAI() { Stop(); }

void RandomAI::Stop() {
    if (!running_) return;
    running_ = false;
    Timer::ClearTimer(moveTimer_);
    Timer::ClearTimer(jumpTimer_);
    moveTimer_ = jumpTimer_ = -1;
    model_->isDead.Listen(false, IListenable<bool>::Handler::Bind<&RandomAI::OnRoleGone>(this));
    model_->isExit.Listen(false, IListenable<bool>::Handler::Bind<&RandomAI::OnRoleGone>(this));
    Stage::Off(Stage::Event::Destroy, Stage::Action::Bind<&RandomAI::Stop>(this));
}

void RandomAI::Move() {
    moveTimer_ = -1;
    const engine::Ref<Stage> stage = Stage::Instance();
    if (nav_ && stage && stage->sceneArea) {
        // NOTE: the random point is scaled by the half-size, so that it stays within the area's bounds.
        const engine::Bounds area = stage->sceneArea->Bounds();
        const engine::Vector3 r = InsideUnitSphere();
        // With a centre x of 10, a half-size of 20 and r.x of -0.5, the target x is 0. The ball
        // becomes an ellipsoid inside the box, so the area's corners are not chosen.
        nav_->SetDestination({area.center.x + r.x * area.extents.x, area.center.y + r.y * area.extents.y,
                              area.center.z + r.z * area.extents.z});
    } else {
        engine::Log::Error("[RandomAI] the stage has no play area to wander in; the role stays where it is");
        // No time-out is set on this path, so the wandering ends here, while an escaper's jumps go
        // on until Stop.
        return;
    }
    moveTimer_ = Timer::SetTimeOut([this] { Move(); }, engine::Random::Range(3.0f, 5.0f));
}

void RandomAI::JumpLater() {
    jumpTimer_ = Timer::SetTimeOut(
        [this] {
            jumpTimer_ = -1;
            if (nav_) nav_->Jump();
            JumpLater();
        },
        engine::Random::Range(3.0f, 10.0f));
}

void RandomAI::OnRoleGone(const bool& nv, const bool&) {
    if (nv) Stop();
}

}  // namespace Orvane::PlayStage::Role::AI
