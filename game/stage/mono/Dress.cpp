/*
 * Spins the item each frame and offers it to a role that touches it, removing it once the role
 * accepts.
 */
#include "game/stage/mono/Dress.h"

#include "game/stage/role/RoleBase.h"
#include "engine/core/Time.h"

namespace Orvane::PlayStage::Mono {

void Dress::Update() {
    if (!animeRoot) return;
    engine::Vector3 euler = animeRoot->EulerAngles();
    euler.y += rotSpeed * static_cast<float>(engine::Time::DeltaTime());
    animeRoot->EulerAngles(euler);
}

void Dress::OnRolePick(RoleBase& role) {
    if (taken_) return;
    // A refusal leaves taken_ unset, so another role can still take the item.
    if (!role.OnPickDressItem(modelPfb, sp)) return;
    taken_ = true;
    engine::Destroy(engine::Ref<engine::SceneObject>(Owner()));
}

}  // namespace Orvane::PlayStage::Mono
