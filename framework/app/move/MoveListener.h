#pragma once

#include "framework/app/move/IMoveListener.h"
#include "engine/core/Event.h"
#include "engine/core/math/Vector3.h"

namespace MoveModule {

// The fan-out of one mover. Receivers come and go only through Listen; the events are plain events (order of
// subscription, duplicates allowed, the last equal one removed, failures reach the caller).
class MoveListener : public IMoveListener {
public:
    void OnMoveStart(engine::Vector3 pos) override { onMoveStart_.Raise(pos); }
    void OnMoveStep(engine::Vector3 pos) override { onMoveStep_.Raise(pos); }
    void OnMoveEnd(engine::Vector3 pos) override { onMoveEnd_.Raise(pos); }

    // Subscribes (isOn) or unsubscribes the receiver's three handlers; unsubscribing sends the receiver nothing.
    void Listen(bool isOn, IMoveListener& listener);

private:
    engine::Event<engine::Vector3> onMoveStart_;
    engine::Event<engine::Vector3> onMoveStep_;
    engine::Event<engine::Vector3> onMoveEnd_;
};

}  // namespace MoveModule
