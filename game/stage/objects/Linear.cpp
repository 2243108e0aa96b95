#include "game/stage/objects/Linear.h"

#include "game/stage/role/RoleBase.h"  // complete for the handle to the shooter
#include "engine/core/Time.h"

namespace Orvane::PlayStage {

void Linear::Update() {
    if (isBoomed()) return;
    const float dt = static_cast<float>(engine::Time::DeltaTime());
    _lifetime += dt;
    GetTransform().Position(GetTransform().Position() + dir * (speed * dt));
    if (lifetime <= _lifetime) Boom();
}

}  // namespace Orvane::PlayStage
