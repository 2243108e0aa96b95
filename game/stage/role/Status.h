#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Orvane::PlayStage::Role {

// The life state of a role.
enum class Status : std::int32_t {
    Alive = 0,    // standing, HP above 0
    Knocked = 1,  // HP 0: an escaper crawling, or a hunter kneeling
    BeDrag = 2,   // a knocked escaper dragged by a hunter
    Locking = 3,  // a knocked escaper in a lock area, waiting for rescue or death
    Dead = 4,     // killed; the role has left the match
    Exited = 5,   // escaped through the exit; the role has left the match
};
BOOST_DESCRIBE_ENUM(Status, Alive, Knocked, BeDrag, Locking, Dead, Exited)

}  // namespace Orvane::PlayStage::Role
