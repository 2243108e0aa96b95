#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Orvane::UI {

// A card of the collection: not collected, collected, or collected and in the loadout.
enum class ItemClickState : std::int32_t { Lock = 0, Unlock = 1, Select = 2 };
BOOST_DESCRIBE_ENUM(ItemClickState, Lock, Unlock, Select)

}  // namespace Orvane::UI
