#pragma once

#include "engine/core/math/Vector2.h"

namespace InputModule {

// A receiver of drag input: presses, releases (screen positions) and drag steps (screen-pixel deltas).
class IInputListener {
public:
    virtual ~IInputListener() = default;

    virtual void OnInputDown(engine::Vector2 point) = 0;
    virtual void OnInputUp(engine::Vector2 point) = 0;
    virtual void OnInputMove(engine::Vector2 delta) = 0;
};

}  // namespace InputModule
