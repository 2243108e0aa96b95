/*
 * Turns configuration text into the manager's record lists and its by-id dictionaries. The text is
 * parsed and read into a local GameConfigData first, then handed to the other InitJson, which
 * replaces the lists and rebuilds the dictionaries from them. Lists and dictionaries share the
 * same records, the dictionaries holding them as const.
 */
#include "game/shell/config/JsonManager.h"

#include "game/shell/config/ConfigInvalid.h"
#include "engine/reflect/Json.h"

#include <fmt/format.h>

namespace Orvane {

namespace {

std::unique_ptr<JsonManager>& Instance() {
    static std::unique_ptr<JsonManager> instance;
    return instance;
}

template <class Record>
void Fill(const std::vector<std::shared_ptr<Record>>& list,
          std::map<std::string, std::shared_ptr<const Record>, std::less<>>& dict) {
    for (const auto& record : list)
        if (record) dict.try_emplace(record->_id, record);  // try_emplace keeps the first
}

}  // namespace

JsonManager& JsonManager::GetInstance() {
    auto& instance = Instance();
    if (!instance) instance = std::make_unique<JsonManager>();
    return *instance;
}

void JsonManager::Reset() { Instance().reset(); }

void JsonManager::InitJson(std::string_view text) {
    boost::json::value json;
    try {
        json = engine::JsonParse(text);
    } catch (const engine::ParseFailure& failure) {
        throw ConfigInvalid(fmt::format("config: the configuration is not valid JSON ({})", failure.what()));
    }
    if (!json.is_object()) throw ConfigInvalid("config: the configuration is not a JSON object");
    GameConfigData read;
    engine::JsonRead(json, read);
    InitJson(std::move(read));
}

void JsonManager::InitJson(GameConfigData read) {
    gameConfig = std::move(read);
    // The new content has not been through the checks, whatever was true of the old one.
    checked = false;
    // Emptied before filling, because try_emplace would otherwise keep the records of the previous
    // configuration.
    ItemCardDict.clear();
    RoleDict.clear();
    SkinDataDict.clear();
    Fill(gameConfig.itemcard, ItemCardDict);
    Fill(gameConfig.roleData, RoleDict);
    Fill(gameConfig.skinInfo, SkinDataDict);
}

}  // namespace Orvane
