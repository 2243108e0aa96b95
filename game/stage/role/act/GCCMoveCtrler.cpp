/*
 * Writes the horizontal part of the gravity controller's pending step and turns the body.
 */
#include "game/stage/role/act/GCCMoveCtrler.h"

#include "game/stage/role/RoleBase.h"
#include "game/stage/role/act/GravityCCCtrler.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"

namespace Orvane::PlayStage::Role::Act {

void GCCMoveCtrler::MoveStop() {
    if (gc) gc->SetMove(0, 0);
}

// The step stays in force on later frames until the next Move or MoveStop replaces it.
void GCCMoveCtrler::Move(float x, float y, float delta) {
    if (!gc || !role || !role->model) return;
    const float v = role->model->moveSpeed.Value();
    gc->SetMove(v * delta * x, v * delta * y);
    if ((x != 0 || y != 0) && role->body)
        role->body->Rotation(engine::Quaternion::LookRotation(engine::Vector3(x, 0, y), engine::Vector3::up));
}

}  // namespace Orvane::PlayStage::Role::Act
