/*
 * Holds a saved model for each configured role, built from the configuration list on the first
 * myModels call and kept in a static until Reset. SetStandardData goes through myModels too, so it
 * may be the call that triggers the build.
 */
#include "game/shell/model/RoleMgr.h"

#include "engine/base/Failure.h"

#include <fmt/format.h>

namespace Orvane::Role {

namespace {

std::unique_ptr<std::map<std::string, Mgr::ModelPtr, std::less<>>>& State() {
    static std::unique_ptr<std::map<std::string, Mgr::ModelPtr, std::less<>>> built;
    return built;
}

}  // namespace

const std::map<std::string, Mgr::ModelPtr, std::less<>>& Mgr::myModels() {
    auto& built = State();
    if (!built) {
        // State gets the map only when it is complete, so a throw in the loop leaves nothing half
        // built and the next call tries again.
        auto made = std::make_unique<std::map<std::string, ModelPtr, std::less<>>>();
        for (const auto& cfg : Config::Role::Base::List())
            made->insert_or_assign(cfg->id, CreateModel(cfg, std::make_shared<Data::Role::MyData>(cfg)));
        built = std::move(made);
    }
    return *built;
}

Mgr::ModelPtr Mgr::CreateModel(const std::shared_ptr<const Config::Role::Base>& cfg,
                               const std::shared_ptr<Data::Role::Base>& data) {
    if (!cfg) throw engine::MissingObject("Role.Mgr: CreateModel needs a configuration");
    if (!data) throw engine::MissingObject(fmt::format("Role.Mgr: CreateModel of [{}] needs a data", cfg->id));
    auto model = std::make_shared<Model::Role::Base>();
    model->myData = std::dynamic_pointer_cast<Data::Role::MyData>(data);
    model->config = cfg;
    model->data = data;
    model->Init();
    return model;
}

void Mgr::SetStandardData() {
    const auto& models = myModels();
    for (const std::string& id : Config::Role::Base::Standard()) {
        const ModelPtr& model = models.at(id);
        model->data->lv().Value(1);
        // Skins are looked up on saved data only; a role without a "default" skin still gets its
        // level.
        if (model->myData)
            if (Data::Role::Skin* skin = model->myData->FindSkin("default")) skin->isUnlock.Value(true);
    }
}

void Mgr::Reset() { State().reset(); }

}  // namespace Orvane::Role
