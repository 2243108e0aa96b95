#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Orvane {

// The place in the game that asks for a video. It travels as its member name: to the platform ad front as the
// slot text and into the analytics events.
enum class AdSlot : std::int32_t {
    Unknow = 0,  // the rewarded-video entry that takes no slot
    Banner = 1,
    FullScreen = 2,
    Reward = 3,
    NextDay = 4,
    CdBox = 5,         // treasure boxes
    DrawCard = 6,      // card packs
    TrySkinDress = 7,  // skin trial on the dressing page, next-day panel
    TrySkinStart = 8,  // skin try-play panel
};
BOOST_DESCRIBE_ENUM(AdSlot, Unknow, Banner, FullScreen, Reward, NextDay, CdBox, DrawCard, TrySkinDress, TrySkinStart)

}  // namespace Orvane
