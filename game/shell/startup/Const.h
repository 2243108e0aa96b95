#pragma once

#include <string_view>

namespace Orvane {

// Constants in code that several screens share.
struct Const {
    // Folder of the attribute icons on the item detail panel; an icon's name is appended directly.
    static constexpr std::string_view ItemDetailIconPath = "Sprite/ItemDescIcon/";
    // Loadout slots that can hold a card (item-card, next-day and skin try-play panels).
    static constexpr int DefaultUnlockCount = 4;
};

}  // namespace Orvane
