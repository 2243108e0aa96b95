#pragma once

#include "engine/core/math/Vector3.h"

namespace MoveModule {

// A receiver of a mover's reports: where a move starts, the points it passes and where it ends (world positions).
class IMoveListener {
public:
    virtual ~IMoveListener() = default;

    virtual void OnMoveStart(engine::Vector3 pos) = 0;
    virtual void OnMoveStep(engine::Vector3 pos) = 0;
    virtual void OnMoveEnd(engine::Vector3 pos) = 0;
};

}  // namespace MoveModule
