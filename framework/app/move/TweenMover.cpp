#include "framework/app/move/TweenMover.h"

#include <algorithm>
#include <cmath>

namespace MoveModule {

namespace {

// More steps than this for one drag event is a set-up fault (a tiny tweenStep); the path is reported coarser
// rather than spending the frame on it.
constexpr double kMaxSteps = 10000;

}  // namespace

void TweenMover::OnInputMove(engine::Vector2 delta) {
    engine::Transform& t = Mover();
    lastPos = t.Position();
    t.Position(lastPos + Offset(delta));
    Tween(lastPos, t.Position());
}

void TweenMover::Tween(engine::Vector3 from, engine::Vector3 to) {
    float d = (to - from).magnitude();
    // NOTE: a step of 0 or below would divide by zero; such a mover reports only the destination.
    if (!(tweenStep > 0) || !std::isfinite(tweenStep) || d < tweenStep) {
        listener().OnMoveStep(to);
        return;
    }
    double steps = std::floor(double(d) / double(tweenStep));
    int n = int(std::clamp(steps, 1.0, kMaxSteps));
    for (int i = 1; i <= n; ++i) {
        float k = (1.0f / float(n)) * float(i);
        listener().OnMoveStep(i == n ? to : from + (to - from) * k);
    }
}

}  // namespace MoveModule
