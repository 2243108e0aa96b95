/*
 * Makes the shots that weapon kinds fire: GetBullet clones the template and places it, and the
 * caller still has to give it a direction, as RPG::Attake does.
 */
#include "game/stage/mono/Weapon.h"

#include "game/stage/role/RoleBase.h"
#include "framework/core/res/ResMgr.h"
#include "engine/base/Log.h"

namespace Orvane::PlayStage::Mono {

engine::Ref<Bullet> Weapon::GetBullet() {
    if (!bulletPfb || !owner) {
        // With both missing, the template is the one named.
        engine::Log::Error("[Weapon] [{}] has no {}, firing nothing", Owner().Name(),
                           bulletPfb ? "owner" : "bullet template");
        return {};
    }
    engine::Ref<Bullet> bullet = MgrBase::ResMgr::Instan(bulletPfb);
    bullet->SetRole(owner).SetPos(owner->GetTransform().Position() + engine::Vector3(0, BULLET_HEIGHT, 0));
    return bullet;
}

}  // namespace Orvane::PlayStage::Mono
