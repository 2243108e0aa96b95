#pragma once

#include "framework/app/input/IInputListener.h"
#include "engine/core/Event.h"
#include "engine/core/math/Vector2.h"

namespace InputModule {

// The fan-out of one input source to any number of receivers.
// - The three events are plain events: called in order of subscription, a handler added twice is called twice,
//   removal takes the last equal entry, and a failing handler stops the raise and reaches the caller.
class InputListener : public IInputListener {
public:
    engine::Event<engine::Vector2> onInputDown;
    engine::Event<engine::Vector2> onInputUp;
    engine::Event<engine::Vector2> onInputMove;

    void OnInputDown(engine::Vector2 point) override { onInputDown.Raise(point); }
    void OnInputUp(engine::Vector2 point) override { onInputUp.Raise(point); }
    void OnInputMove(engine::Vector2 delta) override { onInputMove.Raise(delta); }

    // Subscribes (isOn) or unsubscribes the receiver's three handlers. Unsubscribing then tells the receiver the
    // pointer is up at (0, 0), subscribed or not, so a receiver leaving mid-drag never stays "pressed".
    // A receiver that is an engine Object is watched: a handler of a destroyed receiver throws MissingObject.
    void Listen(bool isOn, IInputListener& listener);
};

}  // namespace InputModule
