#include "framework/app/move/MoveRequire.h"

#include "engine/base/Failure.h"

namespace CommonModule {

void MoveRequire::Start() {
    if (!mover) throw engine::MissingObject("CommonModule: MoveRequire has no mover to follow");
    mover->listener().Listen(true, *this);
}

void MoveRequire::OnDestroy() {
    // A mover destroyed first took its listener, and this receiver's handlers, with it.
    if (mover) mover->listener().Listen(false, *this);
}

}  // namespace CommonModule
