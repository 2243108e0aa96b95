/*
 * Turns a role into a passenger and back. The start closes its move and jump gates, hangs it under
 * the driver's load root and switches its character controller off; the end undoes this. SetIndex
 * works in local space, so it belongs after the start, once the parent is set.
 */
#include "game/stage/buff/BeLoad.h"

#include "game/stage/buff/BuffArg.h"
#include "game/stage/mono/Drive.h"
#include "game/stage/role/RoleBase.h"
#include "framework/app/widgets/CameraAlignment.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"
#include "engine/physics/CharacterController.h"

namespace Orvane::PlayStage::Buff {

void BeLoad::SetIndex(std::int32_t index) {
    // Riders are stacked upwards: index 0 sits at height 0, index 2 at 2.4.
    role->GetTransform().LocalPosition({0, 1.2f * static_cast<float>(index), 0});
}

void BeLoad::CharacterControllerOn(bool on) {
    if (auto cc = role->GetComponent<engine::CharacterController>()) cc->Enabled(on);
}

void BeLoad::OnStart(const engine::Box& arg) {
    role->model->enableMove.Value(false);
    role->model->enableJump.Value(false);
    role->model->moveSpeed.SetMultiple(moveMul);
    engine::Ref<RoleBase> driver = RoleArg(arg);
    if (driver && driver->drive && driver->drive->loadRoot)
        role->GetTransform().SetParent(driver->drive->loadRoot, true);
    CharacterControllerOn(false);
    if (role->headPanel) alignment_ = role->headPanel->Owner().AddComponent<CameraAlignment>();
}

void BeLoad::OnEnd(const engine::Box&) {
    role->model->enableMove.Value(true);
    role->model->enableJump.Value(true);
    // Takes back exactly what OnStart added, so moveMul must not change while the buff is on.
    role->model->moveSpeed.SetMultiple(-moveMul);
    engine::Transform& t = role->GetTransform();
    t.SetParent(engine::Ref<engine::Transform>(), true);
    t.Rotation(engine::Quaternion::identity);
    CharacterControllerOn(true);
    if (alignment_) engine::Destroy(alignment_);
    // The instance is reused for later rides, so no old reference may stay behind.
    alignment_ = {};
}

}  // namespace Orvane::PlayStage::Buff
