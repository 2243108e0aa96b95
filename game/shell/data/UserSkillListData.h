#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <vector>

namespace Orvane {

// The two card loadouts by card id (1001 ...), stored as JSON under "UserSkillData":
// {"HunterList":[1001,1003],"EscaperList":[1001,1003]}.
struct UserSkillListData {
    std::vector<std::int32_t> HunterList;
    std::vector<std::int32_t> EscaperList;
    BOOST_DESCRIBE_CLASS(UserSkillListData, (), (HunterList, EscaperList), (), ())
};

}  // namespace Orvane
