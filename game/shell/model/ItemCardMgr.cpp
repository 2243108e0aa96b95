/*
 * Maps every card kind to its model class and its in-match controller class, and holds a saved
 * model for each configured card. Building has two stages: Kinds makes the name and class tables,
 * then Get makes the saved models through CreateModel, which relies on Kinds alone. The controller
 * table stands apart from both, so installing a controller builds nothing. All of this is unlocked
 * static state, which Reset clears together.
 */
#include "game/shell/model/ItemCardMgr.h"

#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/data/DataItemCard.h"
#include "framework/core/util/UtilReflection.h"

namespace Orvane::ItemCard {

namespace {

struct Built {
    std::map<std::string, Type, std::less<>> str2Type;
    std::map<Type, const engine::ClassEntry*> modelTypes;
    std::map<Type, Mgr::ModelPtr> myModels;
    std::map<std::string, Mgr::ModelPtr, std::less<>> myModelsFromId;
};

// Read when Kinds builds, so a new value takes effect only once State has been emptied.
engine::ClassRegistry* lookUpIn = nullptr;  // null: the global registry

// Every kind, with the controller class the stage installed or null; kept apart from the built registry, which
// is made on first use, because the installation comes at start-up, before the configuration is read.
std::map<Type, const engine::ClassEntry*>& CtrlerTable() {
    static std::map<Type, const engine::ClassEntry*> table = [] {
        std::map<Type, const engine::ClassEntry*> all;
        // Each kind gets its key up front, so SetCtrlerType can tell a value that is no kind by a
        // failed find.
        for (const auto& member : engine::EnumMembers<Type>()) all.emplace(member.value, nullptr);
        return all;
    }();
    return table;
}

std::unique_ptr<Built>& State() {
    static std::unique_ptr<Built> built;
    return built;
}

// The kind registry alone: CreateModel needs it while the saved models are being made.
Built& Kinds() {
    auto& built = State();
    if (!built) {
        engine::ClassRegistry& registry = lookUpIn ? *lookUpIn : engine::ClassRegistry::Global();
        RegisterShellModelTypes(registry);
        // Filled aside and moved into State last: a throw on the way leaves State empty, and the
        // next call starts over.
        auto made = std::make_unique<Built>();
        made->str2Type = Util::Reflection::Enum2Dict<Type>(true);
        made->modelTypes = Util::Reflection::Enum2Types<Type>(
            "Orvane.Model.ItemCard.", registry.Find(engine::TypeName<Model::ItemCard::Base>()), true, registry);
        built = std::move(made);
    }
    return *built;
}

// Separate from State because the kinds can exist before the models do; it stays false when a card
// fails, so the next Get makes them all again.
bool savedModelsMade = false;

Built& Get() {
    Built& built = Kinds();
    if (!savedModelsMade) {
        // Made aside and kept only when every card's model was made.
        std::map<Type, Mgr::ModelPtr> byType;
        std::map<std::string, Mgr::ModelPtr, std::less<>> byId;
        for (const auto& cfg : Config::ItemCard::Base::List()) {
            // CreateModel must not go through Get: the flag is still false here, so the two would
            // call each other without end.
            Mgr::ModelPtr model = Mgr::CreateModel(cfg, std::make_shared<Data::ItemCard::MyData>(cfg->id));
            byId.insert_or_assign(cfg->id, model);
            // With two cards of one kind, byId keeps both models while byType keeps the one later
            // in the list.
            byType.insert_or_assign(model->type, model);
        }
        built.myModels = std::move(byType);
        built.myModelsFromId = std::move(byId);
        savedModelsMade = true;
    }
    return built;
}

}  // namespace

const std::map<std::string, Type, std::less<>>& Mgr::str2Type() { return Get().str2Type; }
const std::map<Type, const engine::ClassEntry*>& Mgr::modelTypes() { return Get().modelTypes; }
const std::map<Type, const engine::ClassEntry*>& Mgr::ctrlerTypes() { return CtrlerTable(); }

void Mgr::SetCtrlerType(Type type, const engine::ClassEntry* entry) {
    auto& table = CtrlerTable();
    auto found = table.find(type);
    if (found == table.end())
        throw engine::MissingKey(fmt::format("ItemCard.Mgr: [{}] is no card kind", static_cast<int>(type)));
    found->second = entry;
}
const std::map<Type, Mgr::ModelPtr>& Mgr::myModels() { return Get().myModels; }
const std::map<std::string, Mgr::ModelPtr, std::less<>>& Mgr::myModelsFromId() { return Get().myModelsFromId; }

Mgr::ModelPtr Mgr::CreateModel(const std::shared_ptr<const Config::ItemCard::Base>& cfg,
                               const std::shared_ptr<Data::ItemCard::Base>& data) {
    if (!cfg) throw engine::MissingObject("ItemCard.Mgr: CreateModel needs a configuration");
    if (!data) throw engine::MissingObject(fmt::format("ItemCard.Mgr: CreateModel of [{}] needs a data", cfg->id));
    const Built& kinds = Kinds();
    auto kind = kinds.str2Type.find(cfg->type);
    if (kind == kinds.str2Type.end())
        throw engine::MissingKey(
            fmt::format("ItemCard.Mgr: card [{}] has the type [{}], which is no kind", cfg->id, cfg->type));
    const engine::ClassEntry* entry = kinds.modelTypes.at(kind->second);
    if (!entry) throw engine::MissingKey(fmt::format("ItemCard.Mgr: no model class for [{}]", cfg->type));
    std::unique_ptr<engine::Object> made = entry->Create();
    auto* typed = dynamic_cast<Model::ItemCard::Base*>(made.get());
    if (!typed) throw engine::InvalidCast(fmt::format("ItemCard.Mgr: [{}] is not a card model", entry->Name()));
    // made and typed point to the same object, so made gives it up before the shared_ptr takes it;
    // otherwise it would be deleted twice.
    made.release();
    ModelPtr model(typed);
    model->myData = std::dynamic_pointer_cast<Data::ItemCard::MyData>(data);
    model->data = data;
    model->type = kind->second;
    model->config = cfg;
    model->SetKindConfig(cfg);
    // Init comes after the fields are set because it reads config and throws when that is null.
    model->Init();
    return model;
}

std::unique_ptr<engine::Object> Mgr::NewCtrlerObject(Type type) {
    const auto& types = CtrlerTable();
    auto found = types.find(type);
    // A kind whose controller was never installed is present with a null entry, so finding the key
    // is not enough.
    if (found == types.end() || !found->second)
        throw engine::MissingKey(
            fmt::format("ItemCard.Mgr: no class [Orvane.PlayStage.ItemCard.{}] is registered", engine::EnumName(type)));
    return found->second->Create();
}

void Mgr::SetStandardData() {
    const auto& models = myModels();
    for (const std::string& id : Config::ItemCard::Base::StandardItem()) {
        const auto& cfg = Config::ItemCard::Base::Dict().at(id);
        // Goes from the card's type name to its kind, then to that kind's model.
        const ModelPtr& model = models.at(str2Type().at(cfg->type));
        model->data->lv().Value(1);
        model->data->isUse().Value(true);
    }
}

void Mgr::Reset(engine::ClassRegistry* registry) {
    // References handed out by myModels, str2Type and the like dangle from here on; a model that a
    // caller still shares lives on.
    State().reset();
    // The entries are nulled and the keys kept, since the table is filled once per process and
    // SetCtrlerType accepts existing keys only.
    for (auto& [type, entry] : CtrlerTable()) entry = nullptr;
    lookUpIn = registry;
    savedModelsMade = false;
}

}  // namespace Orvane::ItemCard
