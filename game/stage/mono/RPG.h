#pragma once

#include "game/stage/mono/Weapon.h"
#include "engine/core/Transform.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage::Mono {

// The gun of the RPG card: fires its bullet template from emitPoint.
class RPG : public Weapon {
public:
    engine::Ref<engine::Transform> emitPoint;

    BOOST_DESCRIBE_CLASS(RPG, (Weapon), (emitPoint), (), ())
};
ENGINE_TYPE_NAME(RPG, "Orvane.PlayStage.Mono.RPG")

}  // namespace Orvane::PlayStage::Mono
