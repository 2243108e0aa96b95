#pragma once

#include "game/stage/objects/DoorBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {

// A door between the open stage and a closed area (escape doors, lock doors), with the places the AI walks to on
// either side.
class SealDoor : public DoorBase {
public:
    engine::Ref<engine::Transform> outdoorAnchor;
    engine::Ref<engine::Transform> indoorAnchor;

    std::string_view ClassName() const override { return "SealDoor"; }

    BOOST_DESCRIBE_CLASS(SealDoor, (DoorBase), (outdoorAnchor, indoorAnchor), (), ())

protected:
    SealDoor() = default;
};

}  // namespace Orvane::PlayStage
