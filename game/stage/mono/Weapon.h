#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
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
    engine::Ref<RoleBase> owner;  // set when mounted

    // Fires at dirOrPos; nothing in the base.
    virtual void Attake(engine::Vector3 dirOrPos) {}

    BOOST_DESCRIBE_CLASS(Weapon, (engine::Behaviour), (), (), ())
};
ENGINE_TYPE_NAME(Weapon, "Orvane.PlayStage.Mono.Weapon")

}  // namespace Orvane::PlayStage::Mono
