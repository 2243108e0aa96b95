#pragma once

#include <boost/describe/enum.hpp>

namespace Orvane::PlayStage {

// The phase of a match; it only moves forward.
enum class Phase { GetKey = 0, UnlockDoor = 1, Escape = 2 };
BOOST_DESCRIBE_ENUM(Phase, GetKey, UnlockDoor, Escape)

}  // namespace Orvane::PlayStage
