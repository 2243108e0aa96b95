/*
 * Builds a role's reactive data, either saved under the role's own keys or held in memory for a
 * match. MyData takes its configuration, opens the level, worn skin and other values, then makes
 * one Skin per listed id. Once the skins exist it unlocks the default one and checks that the worn
 * skin is among them, since both steps search that list.
 */
#include "game/shell/data/DataRole.h"

#include "game/shell/config/ConfigRole.h"
#include "framework/core/reactive/Observable.h"
#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/res/ResourcePath.h"

#include <fmt/format.h>

namespace Orvane::Data::Role {

namespace {

// Serves as the worn skin of a new role, the skin that is unlocked for every role listing it, and
// the replacement for an unusable one.
constexpr const char* kDefaultSkin = "default";

class Simple final : public Base {
public:
    Simple(std::int32_t lv, std::string useSkinId)
        : Base(std::make_unique<Observable<std::int32_t>>(lv),
               std::make_unique<Observable<std::string>>(std::move(useSkinId))) {}
};

// "Orvane.Data.Role.MyData.<id>."
std::string RoleKey(const std::shared_ptr<const Config::Role::Base>& cfg) {
    // Called while Base's arguments are made, so a null configuration throws before any key is
    // opened.
    if (!cfg) throw engine::MissingObject("Data.Role: a saved role data needs its configuration");
    return fmt::format("{}.{}.", engine::TypeName<MyData>(), cfg->id);
}

}  // namespace

Base::Base(std::unique_ptr<IObservable<std::int32_t>> lv, std::unique_ptr<IObservable<std::string>> useSkinId)
    : lv_(std::move(lv)), useSkinId_(std::move(useSkinId)) {}

std::shared_ptr<Base> Base::CreateSimple(std::int32_t lv, std::string useSkinId) {
    return std::make_shared<Simple>(lv, std::move(useSkinId));
}

std::shared_ptr<Base> Base::Clone(const Base& data) {
    return CreateSimple(data.lv().Value(), data.useSkinId().Value());
}

// roleKey already ends in a dot: for role "E1001" and skin "default" the key is
// "Orvane.Data.Role.MyData.E1001.Skin.default.isUnlock", before the kind suffix.
Skin::Skin(std::string_view roleKey, std::string_view skinId)
    : isUnlock(fmt::format("{}Skin.{}.isUnlock", roleKey, skinId), false) {}

MyData::MyData(std::shared_ptr<const Config::Role::Base> cfg)
    : Base(std::make_unique<ObservableLSInt>(RoleKey(cfg) + "lv", 0),
           std::make_unique<ObservableLSString>(RoleKey(cfg) + "useSkinId", kDefaultSkin)),
      cfg_(std::move(cfg)) {
    // cfg has been moved from by now, so the key is built from cfg_.
    std::string key = RoleKey(cfg_);
    tp_ = std::make_unique<ObservableLSInt>(key + "tp", 0);
    exp_ = std::make_unique<ObservableLSInt>(key + "exp", 0);
    for (const std::string& skinId : cfg_->skinIds) {
        if (FindSkin(skinId)) continue;  // an id listed twice is one skin
        skins_.emplace_back(skinId, std::make_unique<Skin>(key, skinId));
    }
    // A role that does not list "default" gets no skin unlocked here.
    if (Skin* standard = FindSkin(kDefaultSkin)) standard->isUnlock.Value(true);
    MendUseSkin(key);
}

void MyData::MendUseSkin(const std::string& key) {
    const std::string id = useSkinId().Value();
    // NOTE: the id becomes part of a template path, so an id the role lists but the path check refuses is mended too.
    if (FindSkin(id) && engine::ResourcePathProblem(id).empty()) return;
    // An empty id is the state of a store that never held one, not damage: mended without a word, like the role.
    if (!id.empty())
        engine::Log::Error("Data.Role: [{}useSkinId_S] \"{}\" names no skin of role [{}]; wearing \"{}\"", key, id,
                           cfg_->id, kDefaultSkin);
    // Written through the observable, so the replacement is also stored and the next start finds a
    // usable id.
    useSkinId().Value(kDefaultSkin);
}

// A linear search in configuration order. The pointer is borrowed: skins_ keeps ownership, and
// null means the role has no such skin.
Skin* MyData::FindSkin(std::string_view skinId) const {
    for (const auto& [id, skin] : skins_)
        if (id == skinId) return skin.get();
    return nullptr;
}

Skin& MyData::SkinAt(std::string_view skinId) const {
    if (Skin* skin = FindSkin(skinId)) return *skin;
    throw engine::MissingKey(fmt::format("Data.Role: role [{}] has no skin [{}]", cfg_->id, skinId));
}

}  // namespace Orvane::Data::Role
