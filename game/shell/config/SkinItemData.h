#pragma once

#include "game/shell/config/BData.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Orvane {

// One skin's record in "Config/config" ("skinInfo").
struct SkinItemData : BData {
    std::string belong;         // the id of the role it belongs to
    std::string skinId;         // its id within the role
    std::string skinName;       // display name
    std::string skinIconPath;   // resource path of its icon
    std::string skinModelPath;  // resource path of its model template
    std::int32_t skinQuality = 0;
    BOOST_DESCRIBE_CLASS(SkinItemData, (BData), (belong, skinId, skinName, skinIconPath, skinModelPath, skinQuality),
                         (), ())
};

}  // namespace Orvane
