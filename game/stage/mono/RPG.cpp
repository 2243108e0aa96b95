#include "game/stage/mono/RPG.h"

#include "game/stage/role/RoleBase.h"  // complete for the handle to the owner

namespace Orvane::PlayStage::Mono {

void RPG::Attake(engine::Vector3 dir) {
    if (engine::Ref<Bullet> bullet = GetBullet()) bullet->SetDir(dir);
}

}  // namespace Orvane::PlayStage::Mono
