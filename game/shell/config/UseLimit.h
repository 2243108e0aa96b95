#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Orvane {

// Which side may use an item card; stored as its integer in the configuration.
enum class UseLimit : std::int32_t { General = 1, Hunter = 2, Escaper = 3 };
BOOST_DESCRIBE_ENUM(UseLimit, General, Hunter, Escaper)

}  // namespace Orvane
