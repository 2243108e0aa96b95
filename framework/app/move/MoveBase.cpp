/*
 * Checks the reference on each access, so a handler throws rather than dereferencing a lost
 * transform.
 */
#include "framework/app/move/MoveBase.h"

#include "engine/base/Failure.h"

namespace MoveModule {

engine::Transform& MoveBase::Mover() const {
    if (!mover) throw engine::MissingObject("MoveModule: the mover's transform is none or destroyed");
    return *mover;
}

}  // namespace MoveModule
