#pragma once

#include "game/shell/common/Lineup.h"
#include "game/shell/config/BData.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Orvane {

// One role's record in "Config/config" ("roleData"), read by the dressing page.
struct RoleData : BData {
    std::string id;
    Lineup lineUp = Lineup::Escaper;
    std::string name;                    // unused
    std::string roleIcon;                // resource path of the role's icon
    std::string baseMsg;                 // unused
    std::string bgStroy;                 // unused
    std::vector<std::int32_t> lvupExps;  // unused
    std::vector<std::string> skinIds;    // one skin cell per id
    BOOST_DESCRIBE_CLASS(RoleData, (BData), (id, lineUp, name, roleIcon, baseMsg, bgStroy, lvupExps, skinIds), (), ())
};

}  // namespace Orvane
