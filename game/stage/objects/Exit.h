#pragma once

#include "game/stage/objects/ItemPickable.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {

// The way out: an escaper touching it, whatever its status (a knocked one crawling in too), leaves the match
// through role.OnExit. Hunters are ignored.
class Exit : public ItemPickable {
public:
    std::string_view ClassName() const override { return "Exit"; }
    void OnRolePick(RoleBase& role) override;

    BOOST_DESCRIBE_CLASS(Exit, (ItemPickable), (), (), ())
};
ENGINE_TYPE_NAME(Exit, "Orvane.PlayStage.Exit")

}  // namespace Orvane::PlayStage
