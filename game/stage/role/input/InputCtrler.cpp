/*
 * Registers the controller with its role as the source of move, jump and attack input, and flips
 * the moving flag before raising the start or stop event, so a handler that asks isMoving() gets
 * the new state.
 */
#include "game/stage/role/input/InputCtrler.h"

#include "game/stage/role/RoleBase.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"

namespace Orvane::PlayStage::Role::Act {

void InputCtrler::Start() {
    if (!role) {
        engine::Log::Error("[InputCtrler] [{}] drives no role", Owner().Name());
        return;
    }
    role->SetInput(static_cast<IMoveInputListener&>(*this));
    role->SetInput(static_cast<IJumpInputListener&>(*this));
    role->SetInput(static_cast<IAttakeInputListener&>(*this));
}

void InputCtrler::OnMoveStart() {
    isMoving_ = true;
    onMoveStart.Raise();
}

void InputCtrler::OnMoveEnd() {
    isMoving_ = false;
    onMoveStop.Raise();
}

}  // namespace Orvane::PlayStage::Role::Act
