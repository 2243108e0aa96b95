#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Orvane {

// Every screen of the game. A member's name is the screen's registry key, its class name (registered as
// "Orvane.UI.<name>") and its template name: "Prefab/UI/Page/<name>" when the name ends in "Page", else
// "Prefab/UI/Panel/<name>".
enum class UIName : std::int32_t {
    EmptyPage = 0,
    LoadPage = 1,
    HomePage = 2,
    RoleInfoPage = 3,
    RoleDressPage = 4,
    RoleSelectPanel = 5,
    ItemCardPanel = 6,
    DrawCardPanel = 7,
    CDBoxPanel = 8,
    StageEndPanel = 9,
    SkinTryPlayPanel = 10,
    NextDayPanel = 11,
    StageVideoGuidePanel = 12,
    GuidePanel = 13,
};
BOOST_DESCRIBE_ENUM(UIName, EmptyPage, LoadPage, HomePage, RoleInfoPage, RoleDressPage, RoleSelectPanel, ItemCardPanel,
                    DrawCardPanel, CDBoxPanel, StageEndPanel, SkinTryPlayPanel, NextDayPanel, StageVideoGuidePanel,
                    GuidePanel)

}  // namespace Orvane
