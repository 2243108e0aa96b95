#pragma once

#include "game/stage/role/RoleBase.h"
#include "game/stage/role/input/UIInputCtrler.h"
#include "engine/core/Ref.h"

#include <boost/describe.hpp>

#include <vector>

namespace Orvane::PlayStage {

// The roles of one match as the stage holds them for the whole match: made by the match build and handed to
// Stage::Init. A scene may carry its own (roles placed by hand).
// - The player's role also stands in its side's list (the first of it when the match build made them).
// - Handles: a role destroyed during the match reads none.
struct Context {
    std::vector<engine::Ref<RoleBase>> escapers;  // in the order of their models
    std::vector<engine::Ref<RoleBase>> hunters;
    engine::Ref<RoleBase> player;
    engine::Ref<Role::Act::UIInputCtrler> uiInput;  // on the player's role object
};
BOOST_DESCRIBE_STRUCT(Context, (), (escapers, hunters, player, uiInput))

}  // namespace Orvane::PlayStage
