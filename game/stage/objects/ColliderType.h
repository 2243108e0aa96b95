#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Orvane {

// What a registered collider belongs to. Only Role entries are made; the others are kept as values of the type.
enum class ColliderType : std::int32_t { Role = 0, PlayerGuide = 1, ItemPick = 2, ItemRead = 3, GrassArea = 4 };
BOOST_DESCRIBE_ENUM(ColliderType, Role, PlayerGuide, ItemPick, ItemRead, GrassArea)

}  // namespace Orvane
