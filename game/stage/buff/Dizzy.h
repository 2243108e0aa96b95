#pragma once

#include "game/stage/buff/Hindered.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage::Buff {

// Dazed by a grenade (see Hindered). The argument (the grenade's dizzy time) is not read.
class Dizzy final : public Hindered {
public:
    BOOST_DESCRIBE_CLASS(Dizzy, (Hindered), (), (), ())
};
ENGINE_TYPE_NAME(Dizzy, "Orvane.PlayStage.Buff.Dizzy")

}  // namespace Orvane::PlayStage::Buff
