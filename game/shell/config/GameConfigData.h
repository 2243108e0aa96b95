#pragma once

#include "game/shell/config/ItemCardData.h"
#include "game/shell/config/RoleData.h"
#include "game/shell/config/SkinItemData.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <vector>

namespace Orvane {

// The whole of "Config/config". An element that is not a JSON object reads as null and is left out of the
// dictionaries (CfgMgr::Validate refuses it).
struct GameConfigData {
    std::vector<std::shared_ptr<ItemCardData>> itemcard;
    std::vector<std::shared_ptr<RoleData>> roleData;
    std::vector<std::shared_ptr<SkinItemData>> skinInfo;
    BOOST_DESCRIBE_CLASS(GameConfigData, (), (itemcard, roleData, skinInfo), (), ())
};

}  // namespace Orvane
