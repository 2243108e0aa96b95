/*
 * Turns an attack into one shot and a recoil. Attake checks the weapon and magazine, fires, then
 * BackStep closes the move gate and starts two timers: a per-frame slide and a time-out whose
 * Reset ends both. Both timers hold weak pointers, so neither keeps the controller alive.
 */
#include "game/stage/role/act/AttakeCtrler.h"

#include "game/stage/mono/Weapon.h"
#include "game/stage/role/RoleBase.h"
#include "framework/core/timer/Timer.h"
#include "engine/base/Failure.h"
#include "engine/core/Transform.h"

namespace Orvane::PlayStage::Role::Act {

AttakeCtrler::~AttakeCtrler() { Timer::ClearTimer(updateTimer); }

void AttakeCtrler::Attake(float, float) {
    if (!role || !role->bullet || !role->model) return;
    // Without a shared owner the timers' weak pointers could never lock, so Reset would not run
    // and the move gate would stay closed.
    if (weak_from_this().expired()) throw engine::Usage("AttakeCtrler: an attack needs a controller made shared");
    // NOTE: a weapon that was removed or destroyed is forgotten here and the attack refused before the magazine
    // is asked, so no bullet, animation or recoil is spent on a shot that never leaves.
    if (!role->weapon) {
        role->weapon = {};
        return;
    }
    if (!role->bullet->OnFire()) return;
    role->animeState.Set(AnimeState::Trigger::Attake);
    const engine::Vector3 forward = role->body ? role->body->Forward() : role->GetTransform().Forward();
    role->weapon->Attake(forward);
    BackStep();
}

void AttakeCtrler::BackStep() {
    if (!role || !role->model) return;
    // The gate counts closers, so a recoil already running must not close it again. With attacks
    // at 0 s and 0.3 s, the time-out at 0.5 s reopens it and the one at 0.8 s finds nothing to do.
    if (!moveClosed_) {
        moveClosed_ = true;
        role->model->enableMove.Value(false);
    }
    const std::weak_ptr<AttakeCtrler> self = weak_from_this();
    Timer::SetTimeOut(
        [self] {
            if (auto ctrler = self.lock()) ctrler->Reset();
        },
        backTime);
    // Two slides running together would double the backward speed.
    Timer::ClearTimer(updateTimer);
    updateTimer = Timer::SetUpdate([self](float dt) {
        if (auto ctrler = self.lock()) ctrler->Slide(dt);
    });
}

void AttakeCtrler::Slide(float dt) {
    if (!role) return;
    const engine::Vector3 forward = role->body ? role->body->Forward() : role->GetTransform().Forward();
    role->GetTransform().Translate(forward * -dt, engine::Space::Self);
}

void AttakeCtrler::Reset() {
    if (updateTimer != -1) Timer::ClearTimer(updateTimer);
    updateTimer = -1;
    if (!moveClosed_) return;
    moveClosed_ = false;
    if (role && role->model) role->model->enableMove.Value(true);
}

}  // namespace Orvane::PlayStage::Role::Act
