#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {

// The row of a role's active buffs over its head ("Buffs"): one clone of buffItemPfb per buff.
// NOTE: showing the buffs comes with the role HUD; the template carries the row and its item.
class BuffPanel : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> buffItemPfb;  // an inactive item inside the row

    BOOST_DESCRIBE_CLASS(BuffPanel, (engine::Behaviour), (buffItemPfb), (), ())
};
ENGINE_TYPE_NAME(BuffPanel, "Orvane.PlayStage.BuffPanel")

}  // namespace Orvane::PlayStage
