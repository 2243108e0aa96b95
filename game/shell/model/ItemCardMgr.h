#pragma once

#include "game/shell/common/ItemCardType.h"
#include "game/shell/model/ModelItemCard.h"
#include "engine/base/Failure.h"
#include "engine/core/Object.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/Enum.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <type_traits>

namespace Orvane::ItemCard {

// The card registry: the kinds by name, the classes of each kind (found by full name in
// engine::ClassRegistry::Global()) and the player's saved model of every configured card.
// - Built on first use, which must come after the configuration was read; it registers the shell's model classes
//   itself (RegisterShellModelTypes).
// - The in-match controller classes are not looked up by name: the stage layer's registration installs them with
//   SetCtrlerType at start-up, before any match, so the table never depends on what was registered when the
//   registry happened to be built first.
// - Lives for the run; Reset drops it for tests. Main thread only.
class Mgr {
public:
    using ModelPtr = std::shared_ptr<Model::ItemCard::Base>;

    // --- the registry, valid for the run ---
    // Every member name of Type to its member.
    static const std::map<std::string, Type, std::less<>>& str2Type();
    // The model class of each kind; Model.ItemCard.Base's entry for a kind without a class of its own.
    static const std::map<Type, const engine::ClassEntry*>& modelTypes();
    // The in-match controller class of every kind; null for a kind whose class the stage has not installed.
    static const std::map<Type, const engine::ClassEntry*>& ctrlerTypes();
    // Installs the controller class of a kind (replacing an earlier one; null removes it). Called by the stage
    // layer's registration. MissingKey for a value that is no kind.
    static void SetCtrlerType(Type type, const engine::ClassEntry* entry);
    // The player's saved model of each kind and, the same objects, of each card id ("1001" ... "1007").
    static const std::map<Type, ModelPtr>& myModels();
    static const std::map<std::string, ModelPtr, std::less<>>& myModelsFromId();

    // --- making models ---
    // A model of cfg's kind over data (saved or not); myData is set when data is saved. Not entered in the
    // registry. MissingObject for a null argument, MissingKey for a type that is no kind.
    static ModelPtr CreateModel(const std::shared_ptr<const Config::ItemCard::Base>& cfg,
                                const std::shared_ptr<Data::ItemCard::Base>& data);
    // A new object of the in-match controller class of model's kind, as TCtrler; MissingKey when no controller
    // class of that kind is registered, InvalidCast when it is not a TCtrler. Setting the controller's model and
    // role and calling its Init is the caller's (the in-match card code).
    template <class TCtrler = engine::Object>
    static std::unique_ptr<TCtrler> NewCtrler(const Model::ItemCard::Base& model);

    // The first-play set-up: the standard cards ("1001", "1003") get level 1 and are in use.
    static void SetStandardData();

    // Drops the registry, its models and the installed controller classes; the next use builds them again, looking
    // the model classes up in registry (engine::ClassRegistry::Global() when null), which must outlive that use.
    // For tests.
    static void Reset(engine::ClassRegistry* registry = nullptr);

private:
    static std::unique_ptr<engine::Object> NewCtrlerObject(Type type);
};

template <class TCtrler>
std::unique_ptr<TCtrler> Mgr::NewCtrler(const Model::ItemCard::Base& model) {
    std::unique_ptr<engine::Object> made = NewCtrlerObject(model.type);
    if constexpr (std::is_same_v<TCtrler, engine::Object>) {
        return made;
    } else {
        auto* typed = dynamic_cast<TCtrler*>(made.get());
        if (!typed)
            throw engine::InvalidCast(fmt::format("ItemCard.Mgr: the controller of [{}] is not a {}",
                                                  engine::EnumName(model.type), engine::ReadableTypeName<TCtrler>()));
        made.release();
        return std::unique_ptr<TCtrler>(typed);
    }
}

}  // namespace Orvane::ItemCard
