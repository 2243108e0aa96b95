#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Orvane {

// Member names serve as keys of saved screen data ("FirstDay", "GetSkin", "UserSkillData").
enum class UISaveData : std::int32_t { FirstDay = 0, GetSkin = 1, UserSkillData = 2 };
BOOST_DESCRIBE_ENUM(UISaveData, FirstDay, GetSkin, UserSkillData)

}  // namespace Orvane
