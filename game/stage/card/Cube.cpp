/*
 * Loads the cube of the card's skin and sets it down at the holder's position and heading.
 */
#include "game/stage/card/Cube.h"

#include "game/stage/mono/Cube.h"
#include "game/stage/role/RoleBase.h"
#include "framework/core/res/ResMgr.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"

namespace Orvane::PlayStage::ItemCard {

bool Cube::Execute(engine::Vector2) {
    engine::Ref<Mono::Cube> cube = MgrBase::ResMgr::LoadInsCpm<Mono::Cube>(PATH + SkinId());
    if (!cube) return false;
    const engine::Vector3 at = role->GetTransform().Position();
    // Without a body, the role's own transform gives the heading.
    const float yaw = role->body ? role->body->EulerAngles().y : role->GetTransform().EulerAngles().y;
    engine::Transform& t = cube->GetTransform();
    // Height is dropped: a holder at (3, 2, 5) leaves the cube at (3, 0, 5).
    t.Position({at.x, 0, at.z});
    t.EulerAngles({0, yaw, 0});
    return true;
}

}  // namespace Orvane::PlayStage::ItemCard
