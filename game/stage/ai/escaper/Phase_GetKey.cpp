#include "game/stage/ai/escaper/Phase_GetKey.h"

#include "game/stage/ai/Base.h"
#include "game/stage/objects/KeyBox.h"
#include "game/stage/role/RoleBase.h"
#include "engine/core/Random.h"

#include <utility>

namespace Orvane::PlayStage::Role::AI::Escaper::States {

void Phase_GetKey::OnInit() { owner->SetUnlockCtrler(this); }

float Phase_GetKey::createNewRefreshRate() { return engine::Random::Range(kMinRefreshRate, kMaxRefreshRate); }

bool Phase_GetKey::HasLiveBox() const { return keyBox && !keyBox->isFinish.Value(); }

void Phase_GetKey::OnStart() {
    Main_StateBase::OnStart();
    if (keyBox) {
        const int n = c++;
        if (n % engine::Random::Range(kMinKeep, kMaxKeepExclusive) == 0) keyBox = RandomLockedKeyBox();
    } else {
        keyBox = RandomLockedKeyBox();
    }
    // A kept box may have been finished meanwhile (by others, or by the phase moving on).
    if (!HasLiveBox()) keyBox = RandomLockedKeyBox();
    NavToBox();
}

void Phase_GetKey::Update_Main() {
    if (!HasLiveBox()) keyBox = RandomLockedKeyBox();
    // A walking role is left on its path; a standing one within reach is left reading.
    const RoleBase* r = role();
    if (!r) return;
    const auto* input = r->moveInput.Get();
    if (input && input->isMoving()) return;
    NavToBox();
}

void Phase_GetKey::NavToBox() {
    if (keyBox) NavWithScale(keyBox.Get(), KeyBoxRange, kStopScale);
}

// ==== Unlock answers ====

void Phase_GetKey::OnUnlock(std::function<void(UnlockRsl)> onRsl, int) {
    owner->ClearTimeOut(unlockTimer);
    const float delay = engine::Random::Range(kMinAnswerDelay, kMaxAnswerDelay);
    unlockTimer = owner->SetTimeOut(
        [this, onRsl = std::move(onRsl)] {
            unlockTimer = -1;
            const auto rsl = static_cast<UnlockRsl>(engine::Random::Range(0, 3));
            // The answer may finish the box and move the phase on, ending this state inside the call.
            const std::function<void(UnlockRsl)> answer = onRsl;
            answer(rsl);
        },
        delay);
}

void Phase_GetKey::OnUnlockCancel() { owner->ClearTimeOut(unlockTimer); }

}  // namespace Orvane::PlayStage::Role::AI::Escaper::States
