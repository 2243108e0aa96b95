#include "game/stage/card/ItemCardBase.h"

#include "game/stage/role/RoleBase.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/ModelItemCard.h"
#include "engine/base/Log.h"
#include "engine/reflect/Enum.h"

#include <algorithm>

namespace Orvane::PlayStage::ItemCard {

Base::Dict Base::CreateDict(const std::vector<std::shared_ptr<Orvane::Model::ItemCard::Base>>& models,
                            const engine::Ref<RoleBase>& role) {
    Dict dict;
    for (const auto& model : models) {
        if (!model) continue;
        const auto& types = Orvane::ItemCard::Mgr::ctrlerTypes();
        auto found = types.find(model->type);
        if (found == types.end() || found->second == nullptr) {
            engine::Log::Error("[PlayStage.ItemCard] no controller for the card kind [{}], leaving it out",
                               engine::EnumName(model->type));
            continue;
        }
        std::shared_ptr<Base> ctrler(Orvane::ItemCard::Mgr::NewCtrler<Base>(*model));
        ctrler->model = model;
        ctrler->role = role;
        ctrler->Init();
        auto same = std::find_if(dict.begin(), dict.end(), [&](const auto& e) { return e.first == model->type; });
        if (same != dict.end())
            same->second = std::move(ctrler);
        else
            dict.emplace_back(model->type, std::move(ctrler));
    }
    return dict;
}

}  // namespace Orvane::PlayStage::ItemCard
