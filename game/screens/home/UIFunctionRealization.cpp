// The saved screen state, the camp, role and skin, the item-card access, the next-day state, the text helpers and
// the home configuration of UIFunctionRealization. The slides, models and card cells are in
// UIFunctionRealizationViews.cpp.
#include "game/screens/home/UIFunctionRealization.h"

#include "game/shell/config/ConfigRole.h"
#include "game/shell/data/DataItemCard.h"
#include "game/shell/data/DataMgr.h"
#include "game/shell/data/DataRole.h"
#include "game/shell/data/UINumericalValueControl.h"
#include "game/shell/data/UISaveData.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/ModelItemCard.h"
#include "game/shell/model/ModelRole.h"
#include "game/shell/model/RoleMgr.h"
#include "game/shell/startup/GameMgr.h"
#include "framework/core/storage/LocalStorage.h"
#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/Clock.h"
#include "engine/reflect/Enum.h"
#include "engine/reflect/Json.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace Orvane {

namespace {

// Home.cpp builds its model paths from the same folder; the two must change together.
constexpr const char* kSkinFolder = "Prefab/Home/Role/Skin/";
constexpr const char* kConfigPath = "Home/Json/Config";
// The whole local date of the first home visit as yyyymmdd, beside "FirstDay" (the day of the year alone).
constexpr const char* kFirstDayDate = "FirstDayDate";

// SkinSetDefault saves these three as a record that ParseRoleSkin reads back, so role E1001 must
// stay configured with the skin "default"; otherwise each read would reject the record again.
constexpr const char* kDefaultCamp = "E";
constexpr const char* kDefaultRole = "1001";
constexpr const char* kDefaultSkin = "default";

// The enumerator's name is the storage key, so renaming one cuts off the values saved under the
// old name.
std::string SavedName(UISaveDifferentiateType name) { return std::string(engine::EnumName(name)); }

// The camp, role and skin of a saved "roleSkin", when they name a configured role and one of its skins.
struct RoleSkin {
    std::string camp;
    std::string role;
    std::string skin;
};

// Splits at the bars and accepts only a complete, configured choice: "E|1001|default" is looked up
// as role "E1001" with skin "default", while "E|1001" has two parts and gives nothing. Text after
// a third bar is ignored. SkinSetDefault builds a resource path from the result, so a part that is
// not configured must not get through.
std::optional<RoleSkin> ParseRoleSkin(const std::string& saved) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (parts.size() < 3) {
        const std::size_t bar = saved.find('|', start);
        parts.push_back(saved.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    if (parts.size() < 3) return std::nullopt;
    RoleSkin read{parts[0], parts[1], parts[2]};
    if (read.camp != "E" && read.camp != "H") return std::nullopt;
    const auto& roles = Config::Role::Base::Dict();
    const auto role = roles.find(read.camp + read.role);
    if (role == roles.end()) return std::nullopt;
    const auto& skins = role->second->skinIds;
    if (std::find(skins.begin(), skins.end(), read.skin) == skins.end()) return std::nullopt;
    return read;
}

// Finds a card by its text id and throws MissingKey for an unknown one, so the accessors below
// fail on a wrong id instead of silently doing nothing. The result refers to the map's own entry,
// not to a copy of the pointer.
const std::shared_ptr<Model::ItemCard::Base>& CardModel(std::string_view id) {
    const auto& models = ItemCard::Mgr::myModelsFromId();
    const auto found = models.find(id);
    if (found == models.end()) throw engine::MissingKey(fmt::format("home: item card [{}] is not registered", id));
    return found->second;
}

const std::shared_ptr<Model::Role::Base>& RoleModel(std::string_view id) {
    const auto& models = Role::Mgr::myModels();
    const auto found = models.find(id);
    if (found == models.end()) throw engine::MissingKey(fmt::format("home: role [{}] is not registered", id));
    return found->second;
}

DataMgr& PlayerData() { return FrameworkFacade<GameMgr>::Instance()->data(); }

std::chrono::year_month_day LocalToday() {
    const auto wall = engine::Clock::Current()->LocalNow().Wall();
    return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(wall)};
}

std::int32_t DayOfYear(std::chrono::year_month_day date) {
    using namespace std::chrono;
    // Counts from 1: 1 January gives 1 and 1 February gives 32. NextDayGetData relies on this,
    // since a stored 0 means that no first day is recorded.
    return static_cast<std::int32_t>((sys_days{date} - sys_days{date.year() / January / 1}).count()) + 1;
}

std::int32_t DateNumber(std::chrono::year_month_day date) {
    // 5 March 2024 becomes 20240305. The year leads, so comparing two numbers compares the dates.
    return static_cast<std::int32_t>(int(date.year()) * 10000 + unsigned(date.month()) * 100 + unsigned(date.day()));
}

}  // namespace

// ==== saved values ====

void UIFunctionRealization::PlayerPrefsFunction(UISaveDifferentiateType m_UISaveDataName, const std::string& value) {
    LocalStorageString(SavedName(m_UISaveDataName)).Value(value);
}

std::string UIFunctionRealization::GetPlayerPrefsFunction(UISaveDifferentiateType m_UISaveDataName) {
    return LocalStorageString(SavedName(m_UISaveDataName)).Value();
}

void UIFunctionRealization::SaveBoolData(std::string_view dataName, bool value) {
    LocalStorageBool(dataName).Value(value);
}

bool UIFunctionRealization::GetBoolData(std::string_view dataName) { return LocalStorageBool(dataName).Value(); }

void UIFunctionRealization::SaveIntData(std::string_view v_name, std::int32_t value) {
    LocalStorageInt(v_name).Value(value);
}

std::int32_t UIFunctionRealization::GetIntData(std::string_view v_name) { return LocalStorageInt(v_name).Value(); }

// ==== item cards ====

std::int32_t UIFunctionRealization::GetSaveChange_Lv(std::string_view Id) { return CardModel(Id)->data->lv().Value(); }

void UIFunctionRealization::SaveChange_Lv(std::string_view Id, std::int32_t data) {
    CardModel(Id)->data->lv().Value(data);
}

std::int32_t UIFunctionRealization::GetSaveChange_Patch(std::string_view Id) {
    return CardModel(Id)->data->patch().Value();
}

void UIFunctionRealization::SaveChange_Patch(std::string_view Id, std::int32_t data) {
    CardModel(Id)->data->patch().Value(data);
}

void UIFunctionRealization::SaveChange_UseSkinId(std::string_view Id, const std::string& data) {
    CardModel(Id)->data->useSkinId().Value(data);
}

std::string UIFunctionRealization::GetSaveChange_UseSkinId(std::string_view Id, const std::string&) {
    return CardModel(Id)->data->useSkinId().Value();
}

std::shared_ptr<Data::ItemCard::Base> UIFunctionRealization::AcquireCardVariableData(std::int32_t id) {
    const auto& models = ItemCard::Mgr::myModels();
    // This map is keyed by card kind, so the number is cast to the enum; one without an entry
    // throws. The caller shares the model's data object, so a write to it changes the card itself.
    const auto found = models.find(static_cast<ItemCard::Type>(id));
    if (found == models.end()) throw engine::MissingKey(fmt::format("home: no item card of kind [{}]", id));
    return found->second->data;
}

// ==== camp, role and skin ====

std::string UIFunctionRealization::SkinSetDefault() {
    // Must be read before atPresentCamp is overwritten below; it decides whether H is put back at
    // the end.
    const bool wasHunter = UINumericalValueControl::atPresentCamp == "H";
    const std::string saved = GetPlayerPrefsFunction(UISaveDifferentiateType::roleSkin);
    std::optional<RoleSkin> read = saved.empty() ? std::nullopt : ParseRoleSkin(saved);
    if (!read) {
        // NOTE: a damaged record would build a path outside the skin models; the default replaces it.
        if (!saved.empty())
            engine::Log::Error("home: saved roleSkin [{}] is no configured role and skin, using E|1001|default", saved);
        read = RoleSkin{kDefaultCamp, kDefaultRole, kDefaultSkin};
        // Saved at once, so that later reads, InitialJudgeCamp included, find this record.
        PlayerPrefsFunction(UISaveDifferentiateType::roleSkin,
                            fmt::format("{}|{}|{}", read->camp, read->role, read->skin));
    }
    UINumericalValueControl::atPresentCamp = read->camp;
    UINumericalValueControl::atPresentRole = read->role;
    UINumericalValueControl::atPresentSkin = read->skin;
    // Built from the record's camp: "E|1001|default" gives "Prefab/Home/Role/Skin/E1001/default",
    // even when atPresentCamp is then put back to H.
    const std::string path = kSkinFolder + read->camp + read->role + "/" + read->skin;
    if (wasHunter) UINumericalValueControl::atPresentCamp = "H";
    return path;
}

// Sets only the camp, from the saved record or else to E. Unlike SkinSetDefault it writes nothing
// back and leaves atPresentRole and atPresentSkin alone.
void UIFunctionRealization::InitialJudgeCamp() {
    const std::string saved = GetPlayerPrefsFunction(UISaveDifferentiateType::roleSkin);
    if (saved.empty()) {
        UINumericalValueControl::atPresentCamp = kDefaultCamp;
        return;
    }
    const std::optional<RoleSkin> read = ParseRoleSkin(saved);
    if (!read) engine::Log::Error("home: saved roleSkin [{}] is no configured role and skin, camp E", saved);
    UINumericalValueControl::atPresentCamp = read ? read->camp : kDefaultCamp;
}

// Home subscribes to this same value, so a write here reaches its On_usingRoleId_VC while that
// scene is loaded.
void UIFunctionRealization::Skin_SetRoleId(const std::string& nameId) { PlayerData().usingRoleId.Value(nameId); }

void UIFunctionRealization::Skin_SetSkinId(std::string_view value, const std::string& data) {
    // The id is stored without a check against the role's configuration; Home::ShowSkin and
    // Skin_GetOwnSkinId check it when they read it.
    RoleModel(value)->data->useSkinId().Value(data);
}

void UIFunctionRealization::Skin_SetRoleUnlock(std::string_view value) { RoleModel(value)->data->lv().Value(1); }

bool UIFunctionRealization::Skin_GetRoleUnlock(std::string_view value) { return RoleModel(value)->data->isUnlock(); }

bool UIFunctionRealization::Skin_GetSkinUnlock(std::string_view role, std::string_view skin) {
    const auto& model = RoleModel(role);
    if (!model->myData) throw engine::MissingObject(fmt::format("home: role [{}] has no saved data", role));
    return model->myData->SkinAt(skin).isUnlock.Value();
}

std::string UIFunctionRealization::Skin_GetRoleId() { return PlayerData().usingRoleId.Value(); }

std::string UIFunctionRealization::Skin_GetSkinId() {
    // Looks up the saved role id first, then that role's model; an unregistered id throws
    // MissingKey. The skin id is returned unchecked, unlike in Skin_GetOwnSkinId.
    const auto& model = RoleModel(Skin_GetRoleId());
    if (!model->myData) throw engine::MissingObject("home: the player's role has no saved data");
    return model->myData->useSkinId().Value();
}

// Returns the saved skin only when the role's configuration lists it, otherwise "default". The
// fallback is not saved, so the error is logged on each call until a listed skin is stored.
std::string UIFunctionRealization::Skin_GetOwnSkinId(std::string_view role) {
    const auto& model = RoleModel(role);
    const std::string saved = model->data->useSkinId().Value();
    const auto& skins = model->config->skinIds;
    if (std::find(skins.begin(), skins.end(), saved) != skins.end()) return saved;
    // NOTE: a saved id names a model path: only a configured one may.
    engine::Log::Error("home: role [{}] has no skin [{}], using [{}]", role, saved, kDefaultSkin);
    return kDefaultSkin;
}

// ==== next day ====

std::int32_t UIFunctionRealization::NextDayGetData() {
    // Gives 0 on the day of the first visit, 1 on a later day while the GetSkin flag is unset, and
    // 2 on a later day once it is set. The first call records today as that first day.
    const std::chrono::year_month_day today = LocalToday();
    const std::string firstDay(engine::EnumName(UISaveData::FirstDay));
    const std::int32_t first = GetIntData(firstDay);
    LocalStorageInt firstDate(kFirstDayDate);
    if (first == 0) {
        SaveIntData(firstDay, DayOfYear(today));
        firstDate.Value(DateNumber(today));
        return 0;
    }
    if (firstDate.Value() == 0) {
        // Recorded before the whole date was kept: the latest date with that day of the year, today or before.
        using namespace std::chrono;
        year y = today.year();
        // Day 360 read on 10 January 2024 (day 10) must belong to 2023: 1 January 2023 plus 359
        // days is 26 December, stored as 20231226. A first day equal to today's is taken as today.
        if (first > DayOfYear(today)) --y;
        const year_month_day recorded{sys_days{y / January / 1} + days{first - 1}};
        firstDate.Value(DateNumber(recorded));
    }
    // Whole dates are compared because the day of the year starts again each January: 20231231 is
    // below 20240101, yet day 365 is above day 1. A clock set back before the first date also
    // gives 0.
    if (DateNumber(today) <= firstDate.Value()) return 0;
    return GetBoolData(engine::EnumName(UISaveData::GetSkin)) ? 2 : 1;
}

// ==== text and paths ====

std::vector<std::string> UIFunctionRealization::StringSplitFunction(const std::string& msg, std::int32_t count,
                                                                    bool isJson) {
    const char separator = isJson ? ',' : '|';
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Stops at count parts and drops the rest: "a|b|c" with count 2 gives a and b. Too few parts
    // throw, so a caller may index up to count - 1. A count of 0 or less gives an empty list.
    while (static_cast<std::int32_t>(parts.size()) < count) {
        const std::size_t at = msg.find(separator, start);
        parts.push_back(msg.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    if (static_cast<std::int32_t>(parts.size()) < count)
        throw engine::InvalidArgument(fmt::format("home: [{}] has fewer than {} parts", msg, count));
    return parts;
}

std::string UIFunctionRealization::GetQualityPath(std::int32_t quality) {
    switch (quality) {
        case 3: return "Sprite/ItemQuality/daojukuang-3";
        case 2: return "Sprite/ItemQuality/daojukuang-2";
        // Quality 1 and values out of range get the first frame, so the path is never empty,
        // unlike that of SkinItem::QualityPath.
        default: return "Sprite/ItemQuality/daojukuang-1";
    }
}

// ==== home configuration ====

namespace {

// Returns false, with out untouched, when there is no resource or it yields no JSON. The asset
// stays in scope until the read ends, since json was obtained from it.
template <class T>
bool ReadResource(std::string_view path, T& out) {
    engine::Ref<engine::TextAsset> asset = engine::Resources::LoadText(path);
    const boost::json::value* json = asset ? asset->Json() : nullptr;
    if (!json) return false;
    engine::JsonRead(*json, out);
    return true;
}

}  // namespace

void UIFunctionRealization::ReadJsonInit() {
    auto read = std::make_shared<AllJson>();
    if (!ReadResource(kConfigPath, *read))
        engine::Log::Error("home: [{}] could not be read, the home configuration is empty", kConfigPath);
    // Assigned even when the read failed, so allJson then holds an empty configuration rather than
    // null or older data; AllJson::Find answers null for its empty lists.
    allJson = read;
    engine::Log::Info("home: configuration {}", boost::json::serialize(engine::JsonWrite(*read)));
}

std::vector<AllJson> UIFunctionRealization::ReadJsonFunction(JsonData_Type m_JsonData_Type) {
    std::vector<AllJson> read;
    // The resource is named by the enumerator's number: value 2 reads resourcesPath() + "Json/2".
    // Renumbering the enum would need the resources renamed too.
    const std::string path = resourcesPath() + "Json/" + std::to_string(static_cast<std::int32_t>(m_JsonData_Type));
    if (!ReadResource(path, read)) engine::Log::Error("home: [{}] could not be read", path);
    return read;
}

}  // namespace Orvane
