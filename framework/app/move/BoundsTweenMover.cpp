/*
 * Clamps the destination before it is applied and tweened, so the reported path ends inside the
 * box.
 */
#include "framework/app/move/BoundsTweenMover.h"

namespace MoveModule {

void BoundsTweenMover::OnInputMove(engine::Vector2 delta) {
    engine::Transform& t = Mover();
    lastPos = t.Position();
    t.Position(bounds.ClosestPoint(lastPos + Offset(delta)));
    Tween(lastPos, t.Position());
}

}  // namespace MoveModule
