#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Orvane {

// Names of the home screens' saved texts: a member's name followed by "_S" is the stored key.
enum class UISaveDifferentiateType : std::int32_t {
    NextDayGetData = 0,  // never read or written
    treasureBoxCounts = 1,
    cardBagFrequencyLimit = 2,
    roleSkin = 3,
};
BOOST_DESCRIBE_ENUM(UISaveDifferentiateType, NextDayGetData, treasureBoxCounts, cardBagFrequencyLimit, roleSkin)

// The home configuration resources under "Home/Json/" by name; it has none (nothing reads a list of them).
enum class JsonData_Type : std::int32_t {};

}  // namespace Orvane
