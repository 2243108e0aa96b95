#pragma once

#include "game/stage/buff/Hindered.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage::Buff {

// Caught in a trap (see Hindered).
class Traped final : public Hindered {
public:
    BOOST_DESCRIBE_CLASS(Traped, (Hindered), (), (), ())
};
ENGINE_TYPE_NAME(Traped, "Orvane.PlayStage.Buff.Traped")

}  // namespace Orvane::PlayStage::Buff
