#pragma once

#include "game/shell/config/ConfigBase.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>

namespace Orvane::Config::Role {

// A role talent's configuration. No talent is configured yet.
class Talent : public Config::Base {
public:
    enum class Type : std::int32_t { Active = 0, Passive = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(Type, Active, Passive)

    Type type = Type::Active;
    std::int32_t cost = 0;
    float cd = 0;  // seconds
    float values = 0;
    std::string info;
};

}  // namespace Orvane::Config::Role
