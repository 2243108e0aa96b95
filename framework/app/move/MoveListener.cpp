/*
 * Adds or removes a receiver's start, step and end handlers together.
 */
#include "framework/app/move/MoveListener.h"

namespace MoveModule {

void MoveListener::Listen(bool isOn, IMoveListener& listener) {
    using Handler = engine::Event<engine::Vector3>::Handler;
    Handler start = Handler::Bind<&IMoveListener::OnMoveStart>(listener);
    Handler step = Handler::Bind<&IMoveListener::OnMoveStep>(listener);
    Handler end = Handler::Bind<&IMoveListener::OnMoveEnd>(listener);
    if (isOn) {
        onMoveStart_.Add(start);
        onMoveStep_.Add(step);
        onMoveEnd_.Add(end);
    } else {
        // Each removal takes out one equal entry per event, so a receiver that listened twice must
        // be removed twice.
        onMoveStart_.Remove(start);
        onMoveStep_.Remove(step);
        onMoveEnd_.Remove(end);
    }
}

}  // namespace MoveModule
