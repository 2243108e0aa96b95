#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {

// The gun magazine's row of bullets over a role's head ("Bullets").
class BulletPanel : public engine::Behaviour {
public:
    BOOST_DESCRIBE_CLASS(BulletPanel, (engine::Behaviour), (), (), ())
};
ENGINE_TYPE_NAME(BulletPanel, "Orvane.PlayStage.BulletPanel")

}  // namespace Orvane::PlayStage
