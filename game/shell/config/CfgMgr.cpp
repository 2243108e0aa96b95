#include "game/shell/config/CfgMgr.h"

#include "game/shell/config/ConfigInvalid.h"
#include "game/shell/config/ConfigRole.h"
#include "game/shell/config/GameConfigData.h"
#include "game/shell/config/JsonManager.h"
#include "engine/core/Log.h"
#include "engine/reflect/Enum.h"
#include "engine/reflect/Json.h"
#include "engine/res/ResourcePath.h"
#include "engine/res/Resources.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace Orvane {

namespace {

constexpr const char* kCardIds[] = {"1001", "1002", "1003", "1004", "1005", "1006", "1007"};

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

// Faults of the raw shape the reader would silently drop: a list that is no array, elements that are no objects.
void CheckShape(const boost::json::object& root, std::string_view list, Faults& faults) {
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
        // The reader keeps the default for a UseType of the wrong kind, so the parsed record cannot show it.
        const boost::json::value* useType = list == "itemcard" ? record->if_contains("UseType") : nullptr;
        if (useType && !useType->is_number()) {
            const boost::json::string* text = useType->if_string();
            if (!text || !engine::EnumParse<UseLimit>(std::string_view(*text))) {
                const boost::json::value* id = record->if_contains("_id");
                std::string idText = id && id->is_string() ? std::string(id->get_string()) : std::string();
                faults.Add(RecordName(list, i, &idText),
                           fmt::format("UseType {} is not a member of UseLimit", boost::json::serialize(*useType)));
            }
        }
    }
}

void CheckCard(const ItemCardData& card, const std::string& record, Faults& faults) {
    if (card.PieceCost.empty()) faults.Add(record, "PieceCost is empty");
    if (card.ValueArry.size() != card.PieceCost.size())
        faults.Add(record, fmt::format("ValueArry has {} entries, PieceCost has {}", card.ValueArry.size(),
                                       card.PieceCost.size()));
    if (card.AttrIcon.size() != card.AttrDesc.size() || card.AttrIcon.size() != card.AttrValue.size())
        faults.Add(record, fmt::format("AttrIcon, AttrDesc and AttrValue have {}, {} and {} entries",
                                       card.AttrIcon.size(), card.AttrDesc.size(), card.AttrValue.size()));
    if (card.Cost <= 0) faults.Add(record, fmt::format("Cost {} is not above 0", card.Cost));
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

void CfgMgr::Validate(std::string_view text, std::string_view file) {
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
    for (std::string_view list : {"itemcard", "roleData", "skinInfo"}) CheckShape(*root, list, faults);

    GameConfigData data;
    engine::JsonRead(json, data);

    for (std::size_t i = 0; i < data.itemcard.size(); ++i)
        if (const auto& card = data.itemcard[i]) CheckCard(*card, RecordName("itemcard", i, &card->_id), faults);
    for (const char* id : kCardIds) {
        bool found = false;
        for (const auto& card : data.itemcard) found = found || (card && card->_id == id);
        if (!found) faults.Add(fmt::format("itemcard \"{}\"", id), "is missing");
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
}

std::string CfgMgr::LoadChecked() {
    engine::Ref<engine::TextAsset> asset = engine::Resources::LoadText(kPath);
    if (!asset) throw ConfigInvalid(fmt::format("config: [{}] is missing", kPath));
    std::string text = asset->Text();  // copied: the asset may go with the loader's cache
    Validate(text, kPath);
    return text;
}

void CfgMgr::LoadAndInitSelf() { JsonManager::GetInstance().InitJson(LoadChecked()); }

}  // namespace Orvane
