/*
 * Takes a bullet from set-up to explosion. OnTriggerEnter decides which contacts count and calls
 * Boom, which leaves a damage area behind and removes the bullet. The shooter's side, stored by
 * SetRole, steers both the contact test and the damage.
 */
#include "game/stage/objects/Bullet.h"

#include "game/stage/objects/ColliderMgr.h"
#include "game/stage/objects/ColliderType.h"
#include "game/stage/role/RoleBase.h"
#include "framework/core/res/ResMgr.h"
#include "engine/base/Log.h"
#include "engine/core/math/Quaternion.h"

namespace Orvane::PlayStage {

namespace {
constexpr float kAreaSeconds = 3;  // how long the explosion stays in sight
}

Bullet& Bullet::SetRole(const engine::Ref<RoleBase>& role) {
    owner = role;
    ownerLineup_ = role ? std::optional<Lineup>(role->lineup) : std::nullopt;
    return *this;
}

Bullet& Bullet::SetPos(engine::Vector3 pos) {
    GetTransform().Position(pos);
    return *this;
}

Bullet& Bullet::SetDir(engine::Vector3 direction) {
    dir = direction;
    // A direction shorter than about 1e-6 (squared, 1e-12) gives no facing, so the rotation stays
    // as it was while dir still takes the value.
    if (direction.sqrMagnitude() > 1e-12f) GetTransform().Rotation(engine::Quaternion::LookRotation(direction));
    return *this;
}

Bullet& Bullet::SetSpeed(float value) {
    speed = value;
    return *this;
}

void Bullet::OnTriggerEnter(const engine::Ref<engine::Collider>& other) {
    if (boomed_ || !other) return;
    engine::Ref<RoleBase> role;
    // Without a known side this test never passes, so a solid collider of any role sets the bullet
    // off.
    if (ColliderMgr::Instance().TryGet<RoleBase>(other, ColliderType::Role, role) && ownerLineup_ &&
        role->lineup == *ownerLineup_)
        return;
    if (other->isTrigger) return;
    Boom();
}

void Bullet::Boom() {
    if (boomed_) return;
    // Set before anything else, as the object lives until the end of the frame and may meet more
    // colliders.
    boomed_ = true;
    if (effectPfb) {
        const std::optional<Lineup> side = ownerLineup_;
        engine::Ref<RoleAreaTrigger> area = MgrBase::ResMgr::Instan(effectPfb);
        area->SetOnRole([side](const engine::Ref<RoleBase>& role) {
                // With no side known, every role met is hurt.
                if (!role || (side && role->lineup == *side)) return;
                role->SetHP(-DAMAGE);
            })
            .SetPos(GetTransform().Position())
            .SetTriggerOff(0)
            .SetDestory(kAreaSeconds);
    } else {
        engine::Log::Error("[Bullet] [{}] has no effect template, exploding without an area", Owner().Name());
    }
    engine::Destroy(engine::Ref<engine::SceneObject>(Owner()));
}

}  // namespace Orvane::PlayStage
