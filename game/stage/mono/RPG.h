#pragma once

#include "game/stage/mono/Weapon.h"
#include "engine/core/math/Vector3.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage::Mono {

// The gun of the RPG card: each shot is one bullet flying along the direction given.
class RPG : public Weapon {
public:
    void Attake(engine::Vector3 dir) override;

    BOOST_DESCRIBE_CLASS(RPG, (Weapon), (), (), ())
};
ENGINE_TYPE_NAME(RPG, "Orvane.PlayStage.Mono.RPG")

}  // namespace Orvane::PlayStage::Mono
