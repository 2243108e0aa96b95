#include "game/stage/role/BulletCtrler.h"

#include "game/stage/role/RoleBase.h"

namespace Orvane::PlayStage {

void BulletCtrler::Init(RoleBase& owner) { role = engine::Ref<RoleBase>(owner); }

}  // namespace Orvane::PlayStage
