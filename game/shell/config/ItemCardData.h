#pragma once

#include "game/shell/config/BData.h"
#include "game/shell/config/UseLimit.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Orvane {

// One item card's record in "Config/config" ("itemcard"). Keys are the field names; a missing key keeps the
// default. Fields marked unused are kept so the stored format stays whole.
struct ItemCardData : BData {
    std::string Note;     // display name
    std::string Type;     // unused
    std::int32_t CD = 0;  // cooldown, seconds
    UseLimit UseType = UseLimit::General;
    std::int32_t Cost = 0;  // price in coins during a match
    std::int32_t Quality = 0;
    std::string ModelPath;                        // resource path of the detail panel's model
    std::string MoviePath;                        // the card's guide clip: "GuideVideo/" + MoviePath + ".mp4"
    std::vector<float> ValueArry;                 // one value per level, shown by the detail panel
    std::vector<std::int32_t> GoldCost;           // unused
    std::vector<std::int32_t> PieceCost;          // fragment thresholds of the levels
    std::int32_t ComposePiece = 0;                // unused
    std::int32_t UnlockGrade = 0;                 // unused
    std::vector<std::int32_t> UpgradeLimitGrade;  // unused
    std::string ChangeFormat;                     // unused
    std::vector<std::string> AttrIcon;            // attribute rows of the detail panel, equal lengths
    std::vector<std::string> AttrDesc;
    std::vector<std::string> AttrValue;
    BOOST_DESCRIBE_CLASS(ItemCardData, (BData),
                         (Note, Type, CD, UseType, Cost, Quality, ModelPath, MoviePath, ValueArry, GoldCost, PieceCost,
                          ComposePiece, UnlockGrade, UpgradeLimitGrade, ChangeFormat, AttrIcon, AttrDesc, AttrValue),
                         (), ())
};

}  // namespace Orvane
