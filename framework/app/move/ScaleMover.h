#pragma once

#include "framework/app/move/MoveBase.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

namespace MoveModule {

// Moves over the ground plane: horizontal drag along world x, vertical drag along world z, scaled; reports the
// start at the press and the end at the release.
class ScaleMover : public MoveBase {
public:
    float moveScale = 1;  // world units per pixel of drag

    void OnInputDown(engine::Vector2 point) override;
    void OnInputUp(engine::Vector2 point) override;
    void OnInputMove(engine::Vector2 delta) override;

    BOOST_DESCRIBE_CLASS(ScaleMover, (MoveBase), (moveScale), (), ())

protected:
    // The ground-plane offset of a drag step.
    engine::Vector3 Offset(engine::Vector2 delta) const { return {moveScale * delta.x, 0, moveScale * delta.y}; }
};

ENGINE_TYPE_NAME(ScaleMover, "MoveModule.ScaleMover")

}  // namespace MoveModule
