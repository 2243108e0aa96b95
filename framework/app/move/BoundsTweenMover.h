#pragma once

#include "framework/app/move/TweenMover.h"
#include "engine/core/math/Bounds.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

namespace MoveModule {

// A tweening mover that keeps the moved object inside a box (each coordinate clamped).
class BoundsTweenMover : public TweenMover {
public:
    engine::Bounds bounds{{0, 0, 0}, {10, 10, 10}};

    void OnInputMove(engine::Vector2 delta) override;

    BOOST_DESCRIBE_CLASS(BoundsTweenMover, (TweenMover), (bounds), (), ())
};

ENGINE_TYPE_NAME(BoundsTweenMover, "MoveModule.BoundsTweenMover")

}  // namespace MoveModule
