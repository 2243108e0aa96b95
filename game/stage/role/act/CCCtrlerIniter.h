#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {
class RoleBase;
}

namespace Orvane::PlayStage::Role::Act {

// One-shot set-up on the role template: when it starts (after the role's OnCreate, before its first frame) it
// adds the gravity controller, wires its events to the role, binds the role's gravity, installs the move, jump
// and attack controllers, and removes itself.
class CCCtrlerIniter : public engine::Behaviour {
public:
    engine::Ref<RoleBase> role;
    engine::Ref<engine::CharacterController> cc;

    BOOST_DESCRIBE_CLASS(CCCtrlerIniter, (engine::Behaviour), (role, cc), (), ())

protected:
    void Start() override;
};
ENGINE_TYPE_NAME(CCCtrlerIniter, "Orvane.PlayStage.Role.Act.CCCtrlerIniter")

}  // namespace Orvane::PlayStage::Role::Act
