#pragma once

#include "game/shell/config/ConfigBase.h"
#include "game/shell/config/UseLimit.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orvane::Config::ItemCard {

// One item card's configuration: a few values from the card's "itemcard" record joined with the fixed numbers
// of its kind (ConfigItemCardKinds.h).
// - The statics are built on their first use, which must come after the configuration was read
//   (CfgMgr::LoadAndInitSelf); they live for the run (Reset drops them for tests).
// - Main thread only.
class Base : public Config::Base {
public:
    using Ptr = std::shared_ptr<const Base>;

    std::int32_t cd = 0;                    // cooldown, seconds ("CD")
    std::int32_t cost = 0;                  // price in coins during a match ("Cost")
    std::string type;                       // the kind's name, a member name of ItemCard::Type
    std::int32_t quality = 0;               // ("Quality")
    UseLimit useLimit = UseLimit::General;  // ("UseType")
    std::vector<std::int32_t> lvupPieces;   // fragment thresholds of the levels ("PieceCost")

    // --- statics, valid for the run ---
    // The seven configurations "1001" ... "1007", in id order. Built on first use; throws ConfigInvalid, building
    // nothing, when the configuration has no record for one of them.
    static const std::vector<Ptr>& List();
    static const std::map<std::string, Ptr, std::less<>>& Dict();
    // The cards a new player owns and has in both loadouts.
    static const std::vector<std::string>& StandardItem();

    // Drops the built configurations; the next use builds them again from JsonManager. For tests.
    static void Reset();
};

}  // namespace Orvane::Config::ItemCard
