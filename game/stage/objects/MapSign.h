#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {

// Keeps an object's mark on the mini-map lying as authored whatever the object's own turn: when it wakes, the
// mark's world rotation takes the value of its local rotation, once.
class MapSign : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> sign;

    BOOST_DESCRIBE_CLASS(MapSign, (engine::Behaviour), (sign), (), ())

protected:
    void Awake() override;
};
ENGINE_TYPE_NAME(MapSign, "Orvane.PlayStage.MapSign")

}  // namespace Orvane::PlayStage
