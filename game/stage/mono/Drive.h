#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {
class RoleBase;
}

namespace Orvane::PlayStage::Mono {

// The car of the Drive card on its driver's body. Passengers sit under loadRoot, one above the other.
// NOTE: boarding by touch (the car's trigger calling its owner's OnDriveLoad) comes with the car's template.
class Drive : public engine::Behaviour {
public:
    engine::Ref<RoleBase> owner;              // the driver; set when mounted
    engine::Ref<engine::Transform> loadRoot;  // where passengers are seated

    BOOST_DESCRIBE_CLASS(Drive, (engine::Behaviour), (loadRoot), (), ())
};
ENGINE_TYPE_NAME(Drive, "Orvane.PlayStage.Mono.Drive")

}  // namespace Orvane::PlayStage::Mono
