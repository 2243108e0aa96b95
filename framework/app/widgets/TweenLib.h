#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

// Small animations built on the tween library.
class TweenLib {
public:
    // Starts at 0 going down, -0.5 at a quarter, 0.5 at three quarters, back to 0: one breath.
    static const engine::EaseCurve& BreathAC();

    // Scale 1 pulsing forever around 1 towards value, one breath every time seconds; hold the tween to stop it.
    static engine::Tween Breath(const engine::Ref<engine::Transform>& tsf, float value, float time);
    // Writes ac to the information log as source text that builds it again (for copying curves into code).
    static void LogAnimationCurve(const engine::EaseCurve& ac);
};
