/*
 * Turns drag steps into ground-plane movement; press and release ignore the pointer position and
 * report where the moved object stands.
 */
#include "framework/app/move/ScaleMover.h"

namespace MoveModule {

void ScaleMover::OnInputDown(engine::Vector2) { listener().OnMoveStart(Mover().Position()); }
void ScaleMover::OnInputUp(engine::Vector2) { listener().OnMoveEnd(Mover().Position()); }

void ScaleMover::OnInputMove(engine::Vector2 delta) {
    engine::Transform& t = Mover();
    // With moveScale 0.5, a delta of (4, 2) adds (2, 0, 1).
    t.Position(t.Position() + Offset(delta));
}

}  // namespace MoveModule
