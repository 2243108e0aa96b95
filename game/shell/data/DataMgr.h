#pragma once

#include "game/shell/data/UserSkillListData.h"
#include "framework/core/storage/LocalStorageDict.h"
#include "framework/core/storage/ObservableLS.h"
#include "engine/core/DeviceId.h"
#include "engine/reflect/TypeName.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Orvane {

struct DataMgrOptions {
    // Where the device identifier of a first play comes from; nullopt: the machine id, with a generated id kept
    // in "device-id" of the user's data directory when the machine has none.
    std::optional<engine::DeviceIdOptions> device;
};

// The player's global saved values, in the preference store under "Orvane.DataMgr." + member + kind suffix, and
// the card loadouts under "UserSkillData". Building it loads every value (writing the defaults of absent keys),
// creates the player on a first play and mends damaged saved data (each mend logged at error level, but for
// an empty role id, which is no damage):
// - "UserSkillData" that is not JSON or not {"HunterList":[...],"EscaperList":[...]} gives the standard loadouts,
//   which are stored;
// - card ids in a loadout that name no configured card are left out, and the cleaned loadouts are stored;
// - a usingRoleId that names no configured role (also an empty one) becomes the first standard role ("E1001"),
//   after the first-play set-up.
// The configuration must be loaded first (the first play builds the card and role registries). Every change of a
// value is written through at once. Made once by the game manager; main thread only.
class DataMgr {
public:
    explicit DataMgr(DataMgrOptions options = {});
    DataMgr(const DataMgr&) = delete;
    DataMgr& operator=(const DataMgr&) = delete;

    // --- identity, fixed after construction ---
    // The device identifier written on the first play; "-" means no player yet.
    const std::string& UID() const { return uid_; }
    // True when this run created the player.
    bool isFirstPlay() const { return isFirstPlay_; }
    // The day number (whole days since 1970-01-01 UTC) of the first play.
    std::int32_t createDate() { return timerDict.Item("createDate"); }

    // --- saved values (declaration order is build order) ---
    ObservableLSBool isSound;
    ObservableLSBool isVibrate;
    ObservableLSString usingRoleId;  // "E1001" or "H1001"
    LocalStorageDictInt timerDict;   // element "createDate"

    // The two card loadouts; edited in place by the item-card panel, which then calls SaveSkillData.
    UserSkillListData UserSData;

    // Writes UserSData as JSON under "UserSkillData".
    void SaveSkillData();
    // Reads the loadouts (the standard ones when there are none, or when they are damaged); the constructor calls it.
    void LoadSkillData();

    // --- developer operations; nothing in the game calls them ---
    // 16 characters drawn uniformly from 0-9, A-Z and a-z (engine::Random).
    static std::string InitRandomUID();
    // Reset on every saved value that offers one: each is written back to its default.
    void DeleteAllDatas();

private:
    void CreateDate(std::int32_t day) { timerDict.Item("createDate", day); }
    void FirstPlaySetUp();
    void MendUsingRole();

    std::string skillKey_;  // "UserSkillData"
    std::string uid_;
    bool isFirstPlay_ = false;
};
ENGINE_TYPE_NAME(DataMgr, "Orvane.DataMgr")

}  // namespace Orvane
