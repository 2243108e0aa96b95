#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Orvane {

// The game's events on the application event centre (ec), keyed by member name.
// - OnProjectLeave / OnProjectReturn: no payload; the ad bridge hides its receiver while the game is away.
// - OnDateChange: the new day number.
// - OnStageInit: the match's GameStartConfig (a shared_ptr in the Box), before its role models are built.
enum class GameEvent : std::int32_t { OnProjectLeave = 0, OnProjectReturn = 1, OnDateChange = 2, OnStageInit = 3 };
BOOST_DESCRIBE_ENUM(GameEvent, OnProjectLeave, OnProjectReturn, OnDateChange, OnStageInit)

}  // namespace Orvane
