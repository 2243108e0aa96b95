#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Orvane {

// A role's side; stored as its integer in the configuration.
enum class Lineup : std::int32_t { Escaper = 0, Hunter = 1 };
BOOST_DESCRIBE_ENUM(Lineup, Escaper, Hunter)

}  // namespace Orvane
