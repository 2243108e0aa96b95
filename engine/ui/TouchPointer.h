#pragma once

#include "engine/input/Input.h"

namespace engine {

// The mouse as one finger: the left button's presses, moves and releases go to the current event system as
// pointer 0 (queued there and handled in its next Update). The other buttons stay mouse buttons only (Input).
// Nothing happens while no event system is enabled.
class TouchPointer final : public PointerListener {
public:
    void PointerDown(Vector2 position, int button) override;
    void PointerMove(Vector2 position) override;
    void PointerUp(Vector2 position, int button) override;
};

}  // namespace engine
