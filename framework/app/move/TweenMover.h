#pragma once

#include "framework/app/move/ScaleMover.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

namespace MoveModule {

// A scaled mover that also reports the path of each drag step, in steps no longer than tweenStep.
class TweenMover : public ScaleMover {
public:
    float tweenStep = 1;  // world units between reported steps; 0 or below (or not finite) reports one step

    void OnInputMove(engine::Vector2 delta) override;

    BOOST_DESCRIBE_CLASS(TweenMover, (ScaleMover), (tweenStep), (), ())

protected:
    // Reports the path from from to to as evenly spaced steps, the last one on to. The mover is already at to.
    void Tween(engine::Vector3 from, engine::Vector3 to);

    engine::Vector3 lastPos{};  // the position before the latest move
};

ENGINE_TYPE_NAME(TweenMover, "MoveModule.TweenMover")

}  // namespace MoveModule
