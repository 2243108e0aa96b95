/*
 * Loads the player's saved values when a DataMgr is built, and creates the player when no UID is
 * stored. The constructor runs the first-play set-up if needed, then mends the role in use, then
 * loads the loadouts. Loadout text passes ShapeProblem and then KnownCards before it reaches
 * UserSData, and a replaced or shortened loadout is written back through SaveSkillData. Role and
 * card ids are checked against the configuration, which must therefore be loaded before.
 */
#include "game/shell/data/DataMgr.h"

#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/config/ConfigRole.h"
#include "game/shell/data/UISaveData.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/RoleMgr.h"
#include "framework/core/storage/LocalStorage.h"
#include "framework/core/storage/LocalStorageStore.h"
#include "framework/core/timer/Timestamp.h"
#include "engine/base/Log.h"
#include "engine/base/UserDataDirectory.h"
#include "engine/core/Random.h"
#include "engine/prefs/PrefStore.h"
#include "engine/reflect/Enum.h"
#include "engine/reflect/Json.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <string_view>

namespace Orvane {

namespace {

std::string Key(std::string_view member) { return fmt::format("{}.{}", engine::TypeName<DataMgr>(), member); }

// Converts the configured standard card ids from text to the numbers a loadout stores, keeping
// their order.
std::vector<std::int32_t> StandardList() {
    std::vector<std::int32_t> list;
    for (const std::string& id : Config::ItemCard::Base::StandardItem()) {
        std::int32_t n = 0;
        auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), n);
        // The whole id must be a number that fits: "12" gives 12, while "12a" stops at the "a" and
        // is left out, as is an id too large for 32 bits.
        if (error == std::errc() && end == id.data() + id.size()) list.push_back(n);
    }
    return list;
}

// The problem of a loadout record's shape, empty when it is usable.
std::string ShapeProblem(std::string_view text, boost::json::value& json) {
    try {
        // The parsed value goes out through json, so the caller reads the lists without parsing
        // again.
        json = engine::JsonParse(text);
    } catch (const engine::ParseFailure& failure) {
        return fmt::format("is not JSON ({})", failure.what());
    }
    const boost::json::object* object = json.if_object();
    if (!object) return "is not a JSON object";
    // Both lists must be present and be arrays; their elements are left to KnownCards.
    for (std::string_view list : {"HunterList", "EscaperList"}) {
        const boost::json::value* value = object->if_contains(list);
        if (!value) return fmt::format("has no {}", list);
        if (!value->is_array()) return fmt::format("has a {} that is not an array", list);
    }
    return {};
}

// The known card ids of one loadout, in order; the others are logged and left out.
std::vector<std::int32_t> KnownCards(const boost::json::array& array, std::string_view key, std::string_view list,
                                     bool& skipped) {
    const auto& cards = Config::ItemCard::Base::Dict();
    std::vector<std::int32_t> known;
    for (const boost::json::value& element : array) {
        const std::int64_t* n = element.if_int64();  // the parser gives every whole number in range as int64
        // The range is tested before the cast, so a large number cannot wrap round to another
        // card's id. Configured ids are text, so 7 is looked up as "7". With cards "7" and "8",
        // the list [7, 99, "8"] gives [7]: 99 is unknown and "8" is a string, not a number.
        if (n && *n >= INT32_MIN && *n <= INT32_MAX && cards.contains(std::to_string(*n))) {
            known.push_back(static_cast<std::int32_t>(*n));
            continue;
        }
        skipped = true;
        engine::Log::Error("DataMgr: [{}] {} holds {}, which names no card; leaving it out", key, list,
                           boost::json::serialize(element));
    }
    return known;
}

}  // namespace

DataMgr::DataMgr(DataMgrOptions options)
    : isSound(Key("isSound"), true), isVibrate(Key("isVibrate"), true), usingRoleId(Key("usingRoleId"), ""),
      timerDict(Key("timerDict"), -1), skillKey_(engine::EnumName(UISaveData::UserSkillData)) {
    LocalStorageString uid(Key("UID"), "-");
    if (uid.Value() == "-") {
        isFirstPlay_ = true;
        engine::DeviceIdOptions device =
            options.device ? *options.device
                           : engine::DeviceIdOptions{.fallbackFile = engine::UserDataDirectory() / "device-id"};
        // Replacing "-" keeps later starts out of this branch, so the creation day and the
        // first-play set-up are done once.
        uid.Value(engine::DeviceId(device));
        CreateDate(Timestamp::Day());
        FirstPlaySetUp();
    }
    uid_ = uid.Value();
    // Comes after the first-play set-up, which has by then replaced the empty default role id; run
    // earlier, it would find that empty id on every first play.
    MendUsingRole();
    LoadSkillData();
}

void DataMgr::FirstPlaySetUp() {
    // at(0) throws when the configuration has no standard role, so at least one is required.
    usingRoleId.Value(Config::Role::Base::Standard().at(0));
    Role::Mgr::SetStandardData();
    ItemCard::Mgr::SetStandardData();
}

void DataMgr::MendUsingRole() {
    std::string id = usingRoleId.Value();
    if (Config::Role::Base::Dict().contains(id)) return;
    const std::string& standard = Config::Role::Base::Standard().at(0);
    if (!id.empty())
        engine::Log::Error("DataMgr: [{}_S] \"{}\" names no role; playing \"{}\"", usingRoleId.name, id, standard);
    usingRoleId.Value(standard);
}

void DataMgr::SaveSkillData() {
    engine::JsonContext ctx;
    LocalStorageStore().SetString(skillKey_, boost::json::serialize(engine::JsonWrite(UserSData, ctx)));
}

void DataMgr::LoadSkillData() {
    engine::PrefStore& store = LocalStorageStore();
    // An absent record is the normal state of a new player, so it gets the standard loadouts
    // without an error in the log.
    if (!store.HasKey(skillKey_)) {
        UserSData.HunterList = StandardList();
        UserSData.EscaperList = StandardList();
        SaveSkillData();
        return;
    }
    boost::json::value json;
    std::string problem = ShapeProblem(store.GetString(skillKey_), json);
    if (!problem.empty()) {
        engine::Log::Error("DataMgr: [{}] {}; using the standard loadouts", skillKey_, problem);
        UserSData.HunterList = StandardList();
        UserSData.EscaperList = StandardList();
        SaveSkillData();
        return;
    }
    // ShapeProblem has found an object with both arrays, so the accesses below do not throw.
    const boost::json::object& object = json.get_object();
    // Shared by both calls: KnownCards sets it and never clears it, so one bad id in either list
    // is enough to save both again.
    bool skipped = false;
    UserSData.HunterList = KnownCards(object.at("HunterList").get_array(), skillKey_, "HunterList", skipped);
    UserSData.EscaperList = KnownCards(object.at("EscaperList").get_array(), skillKey_, "EscaperList", skipped);
    if (skipped) SaveSkillData();  // so the same ids are not reported on every start
}

std::string DataMgr::InitRandomUID() {
    static constexpr std::string_view kChars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string uid;
    // The 62 characters have indexes 0 to 61, so this relies on Range leaving out its upper bound.
    for (int i = 0; i < 16; ++i) uid += kChars[static_cast<std::size_t>(engine::Random::Range(0, 62))];
    return uid;
}

// The UID and the loadouts are not touched here, neither in the store nor in uid_ and UserSData.
void DataMgr::DeleteAllDatas() {
    isSound.Reset();
    isVibrate.Reset();
    usingRoleId.Reset();
    timerDict.Reset();
}

}  // namespace Orvane
