/*
 * Runs one timed attempt at a time: OnUnlock stores the answer handler, places the target and
 * spins the pointer. OnPointerDown scores the stopped angle and calls the handler, while
 * OnUnlockCancel drops it unanswered. Both stop the tween and hide the panel.
 */
#include "game/stage/hud/UnlockPanel.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Orvane::PlayStage::UI {

namespace {
// The quickest turn: many readers would bring the turn's length to 0 or below.
constexpr float kMinTurnSeconds = 0.1f;
}  // namespace

UnlockRsl UnlockPanel::Score(float miss) const {
    if (miss < static_cast<float>(goodAngle)) return UnlockRsl::Good;
    if (miss < static_cast<float>(normalAngle)) return UnlockRsl::Normal;
    return UnlockRsl::Bad;
}

void UnlockPanel::OnUnlock(std::function<void(UnlockRsl)> rsl, int count) {
    onRsl = std::move(rsl);
    Owner().SetActive(true);
    z = engine::Random::Range(180.0f, 270.0f);
    if (target) target->LocalEulerAngles({0, 0, z});
    if (!pointer) {
        st.Dispose();
        return;
    }
    const double seconds = std::max(TurnSeconds(count), kMinTurnSeconds);
    st.tween(engine::Tweens::RotateBy(pointer, {0, 0, -360}, seconds, engine::Space::Self)
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Restart));
}

void UnlockPanel::OnPointerDown(engine::PointerEventData&) {
    st.Dispose();
    float angle = pointer ? std::fmod(pointer->EulerAngles().z, 360.0f) : 0.0f;
    if (angle < 0) angle += 360.0f;
    // No wrap past 360 is needed, as z lies between 180 and 270, well away from the seam. A target
    // at 200 and a pointer at 207 miss by 7, which is Normal with the default angles.
    const UnlockRsl result = Score(std::fabs(z - angle));
    // The handler is taken out and the panel hidden before the call, so a handler that starts a
    // new attempt at once keeps its new handler and a visible panel.
    std::function<void(UnlockRsl)> answer = std::exchange(onRsl, nullptr);
    Owner().SetActive(false);
    if (answer) answer(result);
}

void UnlockPanel::OnUnlockCancel() {
    Owner().SetActive(false);
    onRsl = nullptr;
    st.Dispose();
}

void UnlockPanel::OnDestroy() {
    onRsl = nullptr;
    st.Dispose();
}

}  // namespace Orvane::PlayStage::UI
