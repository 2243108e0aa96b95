/*
 * Subscribes or unsubscribes one receiver to press, release and drag as a set.
 */
#include "framework/app/input/InputListener.h"

namespace InputModule {

void InputListener::Listen(bool isOn, IInputListener& listener) {
    using Handler = engine::Event<engine::Vector2>::Handler;
    Handler down = Handler::Bind<&IInputListener::OnInputDown>(listener);
    Handler up = Handler::Bind<&IInputListener::OnInputUp>(listener);
    Handler move = Handler::Bind<&IInputListener::OnInputMove>(listener);
    if (isOn) {
        onInputDown.Add(down);
        onInputUp.Add(up);
        onInputMove.Add(move);
        return;
    }
    // The freshly bound handlers match the stored ones because they compare equal for the same
    // method and receiver.
    onInputDown.Remove(down);
    onInputUp.Remove(up);
    onInputMove.Remove(move);
    // Called on the receiver directly, so the other subscribers do not see this release.
    listener.OnInputUp(engine::Vector2{0, 0});
}

}  // namespace InputModule
