#pragma once

#include "game/stage/objects/ItemPickable.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <string_view>

namespace Orvane::PlayStage {
class RoleBase;
}

namespace Orvane::PlayStage::Mono {

// The car of the Drive card on its driver's body. A team-mate touching it boards it (its owner seats it under
// loadRoot); the driver, the other side and a role that drives or rides already do not.
// - The car's trigger is in its driver's tree, so the driver's own colliders never meet it.
class Drive : public ItemPickable {
public:
    engine::Ref<RoleBase> owner;              // the driver; set when mounted
    engine::Ref<engine::Transform> loadRoot;  // where passengers are seated

    std::string_view ClassName() const override { return "Drive"; }
    void OnRolePick(RoleBase& role) override;

    BOOST_DESCRIBE_CLASS(Drive, (ItemPickable), (loadRoot), (), ())
};
ENGINE_TYPE_NAME(Drive, "Orvane.PlayStage.Mono.Drive")

}  // namespace Orvane::PlayStage::Mono
