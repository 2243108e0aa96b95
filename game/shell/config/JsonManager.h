#pragma once

#include "game/shell/config/GameConfigData.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Orvane {

// What was read of "Config/config": the whole record and one dictionary per list, from "_id" to record.
// - The first record with an "_id" wins; later ones with the same "_id" are left out.
// - Made on first use and kept for the run (Reset drops it for tests). Main thread only.
class JsonManager {
public:
    // The single manager, made empty on the first call; valid until Reset.
    static JsonManager& GetInstance();
    // Drops the manager, so the next GetInstance makes an empty one. For tests; nothing in the game calls it.
    static void Reset();

    // Parses text (missing keys keep their defaults, unknown keys are ignored) and fills the dictionaries.
    // Throws ConfigInvalid, changing nothing, when text is not JSON or not an object. Does not check the content:
    // that is CfgMgr::Validate.
    void InitJson(std::string_view text);
    // Takes a configuration read already (CfgMgr::Validate's), filling the dictionaries from it.
    void InitJson(GameConfigData read);

    GameConfigData gameConfig;
    std::map<std::string, std::shared_ptr<const ItemCardData>, std::less<>> ItemCardDict;
    std::map<std::string, std::shared_ptr<const RoleData>, std::less<>> RoleDict;
    std::map<std::string, std::shared_ptr<const SkinItemData>, std::less<>> SkinDataDict;
    bool checked = false;  // set by CfgMgr::LoadChecked: the configuration passed its checks and is not read again
};

}  // namespace Orvane
