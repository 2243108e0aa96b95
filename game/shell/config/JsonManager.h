#pragma once

#include "game/shell/config/GameConfigData.h"
#include "game/shell/config/RecordDict.h"

#include <memory>
#include <string>
#include <string_view>

namespace Orvane {

// What was read of "Config/config": the whole record and one dictionary per list, from "_id" to record.
// - The first record with an "_id" wins; later ones with the same "_id" are left out.
// - Each dictionary is walked in the order of its list in the file.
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
    RecordDict<std::shared_ptr<const ItemCardData>> ItemCardDict;
    RecordDict<std::shared_ptr<const RoleData>> RoleDict;
    RecordDict<std::shared_ptr<const SkinItemData>> SkinDataDict;
    bool checked = false;  // set by CfgMgr::LoadChecked: the configuration passed its checks and is not read again
};

}  // namespace Orvane
