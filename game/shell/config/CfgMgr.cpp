#include "game/shell/config/CfgMgr.h"

#include "game/shell/config/ConfigInvalid.h"
#include "game/shell/config/ConfigRole.h"
#include "game/shell/config/GameConfigData.h"
#include "game/shell/config/JsonManager.h"
#include "engine/base/Log.h"
#include "engine/reflect/Enum.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/JsonDuplicateKeys.h"
#include "engine/res/ResourcePath.h"
#include "engine/res/Resources.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Orvane {

namespace {

constexpr const char* kCardIds[] = {"1001", "1002", "1003", "1004", "1005", "1006", "1007"};
constexpr std::int32_t kMaxCost = std::numeric_limits<std::int32_t>::max();

// Collects the faults of one file, each line naming the file and the record.
class Faults {
public:
    explicit Faults(std::string_view file) : file_(file) {}

    void Add(std::string_view record, std::string_view problem) {
        if (!text_.empty()) text_ += '\n';
        text_ += fmt::format("config: [{}] {}: {}", file_, record, problem);
    }
    void CheckPath(std::string_view record, std::string_view field, const std::string& path) {
        std::string_view problem = engine::ResourcePathProblem(path);
        if (!problem.empty()) Add(record, fmt::format("{} \"{}\" {}", field, engine::PrintablePath(path), problem));
    }
    void ThrowIfAny() const {
        if (!text_.empty()) throw ConfigInvalid(text_);
    }

private:
    std::string_view file_;
    std::string text_;
};

// `list "id"`, or `list[index]` when the record has no id to name it by.
std::string RecordName(std::string_view list, std::size_t index, const std::string* id) {
    if (id && !id->empty()) return fmt::format("{} \"{}\"", list, *id);
    return fmt::format("{}[{}]", list, index);
}

// The "_id" of a raw record when it is a text; none otherwise.
const boost::json::string* IdText(const boost::json::object& record) {
    const boost::json::value* id = record.if_contains("_id");
    return id ? id->if_string() : nullptr;
}

// Why a raw "Cost" cannot be read as a price in coins; empty when it can (its sign is checked on the read record).
std::string CostProblem(const boost::json::value& cost) {
    const std::string shown = boost::json::serialize(cost);
    if (!cost.is_number()) return fmt::format("Cost {} is not a number", shown);
    if (cost.is_double() && cost.get_double() != std::floor(cost.get_double()))
        return fmt::format("Cost {} is not a whole number", shown);
    const double value = cost.to_number<double>();
    const bool fits = cost.is_uint64() ? false : value >= std::numeric_limits<std::int32_t>::min() && value <= kMaxCost;
    return fits ? std::string() : fmt::format("Cost {} is out of range (1 to {})", shown, kMaxCost);
}

// Faults of the raw records that the reader would silently drop or turn into defaults: a list that is no array,
// elements that are no objects, an "_id" that is no text, a UseType or a Cost of the wrong kind. Indexes of the
// records whose Cost was refused here go to badCost, so that their default is not reported a second time.
void CheckShape(const boost::json::object& root, std::string_view list, Faults& faults, std::set<std::string>& wrongIds,
                std::set<std::size_t>& badCost) {
    const boost::json::value* value = root.if_contains(list);
    if (!value) return;  // the missing records are named below
    const boost::json::array* array = value->if_array();
    if (!array) {
        faults.Add(list, "is not an array");
        return;
    }
    for (std::size_t i = 0; i < array->size(); ++i) {
        const boost::json::object* record = (*array)[i].if_object();
        if (!record) {
            faults.Add(RecordName(list, i, nullptr), "is not an object");
            continue;
        }
        const boost::json::string* idText = IdText(*record);
        const std::string id = idText ? std::string(*idText) : std::string();
        if (const boost::json::value* rawId = record->if_contains("_id"); rawId && !idText) {
            const std::string shown = boost::json::serialize(*rawId);
            faults.Add(RecordName(list, i, nullptr), fmt::format("_id {} is not a text", shown));
            wrongIds.insert(shown);  // a record keyed 1004 is not also reported as "1004" missing
        }
        if (list != "itemcard") continue;
        // The reader keeps the default for a UseType of the wrong kind, so the parsed record cannot show it.
        const boost::json::value* useType = record->if_contains("UseType");
        if (useType && !useType->is_number()) {
            const boost::json::string* text = useType->if_string();
            if (!text || !engine::EnumParse<UseLimit>(std::string_view(*text)))
                faults.Add(RecordName(list, i, &id),
                           fmt::format("UseType {} is not a member of UseLimit", boost::json::serialize(*useType)));
        }
        if (const boost::json::value* cost = record->if_contains("Cost")) {
            if (std::string problem = CostProblem(*cost); !problem.empty()) {
                faults.Add(RecordName(list, i, &id), problem);
                badCost.insert(i);
            }
        }
    }
}

// Every "_id" given to more than one record of a list: the dictionaries keep only the first.
template <class Record>
void CheckDuplicates(const std::vector<std::shared_ptr<Record>>& records, std::string_view list, Faults& faults) {
    std::map<std::string, std::size_t, std::less<>> first;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i] || records[i]->_id.empty()) continue;
        const auto [at, isNew] = first.try_emplace(records[i]->_id, i);
        if (!isNew)
            faults.Add(RecordName(list, i, &records[i]->_id),
                       fmt::format("is given twice: {}[{}] and {}[{}]", list, at->second, list, i));
    }
}

void CheckCard(const ItemCardData& card, const std::string& record, bool costRefused, Faults& faults) {
    if (card.PieceCost.empty()) faults.Add(record, "PieceCost is empty");
    if (card.ValueArry.size() != card.PieceCost.size())
        faults.Add(record, fmt::format("ValueArry has {} entries, PieceCost has {}", card.ValueArry.size(),
                                       card.PieceCost.size()));
    if (card.AttrIcon.size() != card.AttrDesc.size() || card.AttrIcon.size() != card.AttrValue.size())
        faults.Add(record, fmt::format("AttrIcon, AttrDesc and AttrValue have {}, {} and {} entries",
                                       card.AttrIcon.size(), card.AttrDesc.size(), card.AttrValue.size()));
    if (!costRefused && card.Cost <= 0) faults.Add(record, fmt::format("Cost {} is not above 0", card.Cost));
    if (card.CD < 0) faults.Add(record, fmt::format("CD {} is below 0", card.CD));
    if (!engine::EnumIsDefined(card.UseType))
        faults.Add(record, fmt::format("UseType {} is not a member of UseLimit", static_cast<int>(card.UseType)));
    faults.CheckPath(record, "ModelPath", card.ModelPath);
    faults.CheckPath(record, "MoviePath", card.MoviePath);
}

bool HasSkin(const GameConfigData& data, const std::string& role, const std::string& skinId) {
    for (const auto& skin : data.skinInfo)
        if (skin && skin->belong == role && skin->skinId == skinId) return true;
    return false;
}

}  // namespace

GameConfigData CfgMgr::Validate(std::string_view text, std::string_view file) {
    Faults faults(file);
    boost::json::value json;
    try {
        json = engine::JsonParse(text);
    } catch (const engine::ParseFailure& failure) {
        faults.Add("the file", fmt::format("is not valid JSON ({})", failure.what()));
        faults.ThrowIfAny();
    }
    const boost::json::object* root = json.if_object();
    if (!root) {
        faults.Add("the file", "is not a JSON object");
        faults.ThrowIfAny();
    }
    // The parsed value holds only the last of a key given twice; the text tells which was meant to count.
    for (const engine::JsonDuplicateKey& duplicate : engine::JsonDuplicateKeys(text))
        faults.Add(duplicate.object.empty() ? "the file" : duplicate.object,
                   fmt::format("the key \"{}\" is given more than once", engine::PrintablePath(duplicate.key)));
    std::set<std::string> wrongIds;
    std::set<std::size_t> badCost;
    for (std::string_view list : {"itemcard", "roleData", "skinInfo"})
        CheckShape(*root, list, faults, wrongIds, badCost);

    GameConfigData data;
    engine::JsonRead(json, data);
    CheckDuplicates(data.itemcard, "itemcard", faults);
    CheckDuplicates(data.roleData, "roleData", faults);
    CheckDuplicates(data.skinInfo, "skinInfo", faults);

    for (std::size_t i = 0; i < data.itemcard.size(); ++i)
        if (const auto& card = data.itemcard[i])
            CheckCard(*card, RecordName("itemcard", i, &card->_id), badCost.contains(i), faults);
    for (const char* id : kCardIds) {
        bool found = false;
        for (const auto& card : data.itemcard) found = found || (card && card->_id == id);
        if (!found && !wrongIds.contains(id)) faults.Add(fmt::format("itemcard \"{}\"", id), "is missing");
    }

    for (std::size_t i = 0; i < data.roleData.size(); ++i) {
        const auto& role = data.roleData[i];
        if (!role) continue;
        std::string record = RecordName("roleData", i, &role->_id);
        faults.CheckPath(record, "roleIcon", role->roleIcon);
        for (const std::string& skinId : role->skinIds)
            if (!HasSkin(data, role->_id, skinId))
                faults.Add(record, fmt::format("skin \"{}\" has no skinInfo record", skinId));
    }
    for (const auto& cfg : Config::Role::Base::List()) {
        bool found = false;
        for (const auto& role : data.roleData) found = found || (role && role->_id == cfg->id);
        if (!found) {
            faults.Add(fmt::format("roleData \"{}\"", cfg->id), "is missing");
            continue;
        }
        for (const std::string& skinId : cfg->skinIds)
            if (!HasSkin(data, cfg->id, skinId))
                faults.Add(fmt::format("roleData \"{}\"", cfg->id),
                           fmt::format("the role's skin \"{}\" has no skinInfo record", skinId));
    }

    for (std::size_t i = 0; i < data.skinInfo.size(); ++i) {
        const auto& skin = data.skinInfo[i];
        if (!skin) continue;
        std::string record = RecordName("skinInfo", i, &skin->_id);
        faults.CheckPath(record, "skinIconPath", skin->skinIconPath);
        faults.CheckPath(record, "skinModelPath", skin->skinModelPath);
    }
    faults.ThrowIfAny();
    return data;
}

void CfgMgr::LoadChecked() {
    engine::Ref<engine::TextAsset> asset = engine::Resources::LoadText(kPath);
    if (!asset) throw ConfigInvalid(fmt::format("config: [{}] is missing", kPath));
    JsonManager& json = JsonManager::GetInstance();
    json.InitJson(Validate(asset->Text(), kPath));
    json.checked = true;
}

void CfgMgr::LoadAndInitSelf() {
    if (!JsonManager::GetInstance().checked) LoadChecked();
}

}  // namespace Orvane
