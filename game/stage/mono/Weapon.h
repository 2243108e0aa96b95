#pragma once

#include "game/stage/objects/Bullet.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {
class RoleBase;
}

namespace Orvane::PlayStage::Mono {

// A weapon mounted on a role's hand bone; its kind fires the shots.
class Weapon : public engine::Behaviour {
public:
    static constexpr float BULLET_HEIGHT = 0.5f;  // a shot leaves this far above the owner's feet

    engine::Ref<Bullet> bulletPfb;
    engine::Ref<engine::Transform> emitPoint;  // where the muzzle is drawn; shots start above the owner instead
    engine::Ref<RoleBase> owner;               // set when mounted

    // A new shot of bulletPfb set to the owner, BULLET_HEIGHT above the owner's position. None, with an error,
    // without a bullet template or an owner.
    engine::Ref<Bullet> GetBullet();
    // Fires at dirOrPos; nothing in the base.
    virtual void Attake(engine::Vector3 dirOrPos) {}

    BOOST_DESCRIBE_CLASS(Weapon, (engine::Behaviour), (bulletPfb, emitPoint), (), ())
};
ENGINE_TYPE_NAME(Weapon, "Orvane.PlayStage.Mono.Weapon")

}  // namespace Orvane::PlayStage::Mono
