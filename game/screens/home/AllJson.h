#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Orvane {

// The home configuration "Home/Json/Config": the rules of the card packs and the treasure boxes. Read by
// UIFunctionRealization::ReadJsonInit; a key that is missing leaves its field at the default. Fields marked "not
// read" are kept so that the records match the resource.

// The skins of one hunter role (not read).
struct Skin_police {
    std::string role;
    std::vector<std::int32_t> skinId;
    std::vector<std::int32_t> skinQuality;
};
BOOST_DESCRIBE_STRUCT(Skin_police, (), (role, skinId, skinQuality))

// The skins of one escaper role (not read).
struct Skin_thief {
    std::string role;
    std::vector<std::int32_t> skinId;
    std::vector<std::int32_t> skinQuality;
};
BOOST_DESCRIBE_STRUCT(Skin_thief, (), (role, skinId, skinQuality))

// One treasure-box rule, keyed "0|<grading>".
struct TreasureBoxAward {
    std::string Id;
    std::string danGradingName;                  // not read
    std::int32_t danGradingMinimum = 0;          // not read
    std::vector<std::int32_t> cardKindAmount;    // not used: a box always gives two cards
    std::vector<std::int32_t> cardDebrisAmount;  // element 1: fragments for each of the two cards
    std::vector<std::int32_t> neocaineAmount;    // not read
    std::vector<std::int32_t> money;             // not read
    std::int32_t expenditureTime = 0;            // not read
    float expenditureDiamond = 0;                // not read
};
BOOST_DESCRIBE_STRUCT(TreasureBoxAward, (),
                      (Id, danGradingName, danGradingMinimum, cardKindAmount, cardDebrisAmount, neocaineAmount, money,
                       expenditureTime, expenditureDiamond))

// One card-pack rule, keyed "<pack index>|<grading>".
struct CardBagAward {
    std::string Id;
    std::int32_t buyUpperLimit = 0;              // chances per calendar day
    std::string danGradingName;                  // not read
    std::int32_t danGradingMinimum = 0;          // not read
    std::vector<std::int32_t> cardKindAmount;    // element 0: different cards one draw gives
    std::vector<std::int32_t> cardDebrisAmount;  // element 0: fragments one draw gives in all
    std::vector<std::int32_t> RandomDropCard;    // not read
    std::vector<std::int32_t> neocaineAmount;    // not read
    std::vector<std::string> RandomDropDebris;   // per drawn card "least,excluded greatest" percent of the total
    std::vector<std::int32_t> money;             // not read
};
BOOST_DESCRIBE_STRUCT(CardBagAward, (),
                      (Id, buyUpperLimit, danGradingName, danGradingMinimum, cardKindAmount, cardDebrisAmount,
                       RandomDropCard, neocaineAmount, RandomDropDebris, money))

// The root of the home configuration.
struct AllJson {
    std::vector<Skin_police> skin_police;  // not read
    std::vector<Skin_thief> skin_thief;    // not read
    std::vector<TreasureBoxAward> treasureBoxAward;
    std::vector<CardBagAward> cardBagAward;
    std::int32_t frequencyLimit = 0;        // not read
    std::vector<std::int32_t> cardName;     // not read
    std::vector<std::int32_t> odds;         // not read
    std::vector<std::string> debris;        // not read
    std::string name;                       // not read
    std::vector<std::int32_t> LvSection;    // not read
    std::string role;                       // not read
    std::vector<std::int32_t> skinId;       // not read
    std::vector<std::int32_t> skinQuality;  // not read

    // The entry whose Id is key, scanning from the first; the first entry when none has it; null for an empty list.
    template <class Award>
    static const Award* Find(const std::vector<Award>& list, const std::string& key) {
        for (const Award& award : list)
            if (award.Id == key) return &award;
        return list.empty() ? nullptr : &list.front();
    }
};
BOOST_DESCRIBE_STRUCT(AllJson, (),
                      (skin_police, skin_thief, treasureBoxAward, cardBagAward, frequencyLimit, cardName, odds, debris,
                       name, LvSection, role, skinId, skinQuality))

}  // namespace Orvane
