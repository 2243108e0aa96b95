#pragma once

#include "game/shell/common/ItemCardType.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <memory>
#include <utility>
#include <vector>

namespace Orvane::Model::ItemCard {
class Base;
}

namespace Orvane::PlayStage {
class RoleBase;
}

namespace Orvane::PlayStage::ItemCard {

// The in-match controller of one of a role's item cards. The classes of the kinds are installed into the card
// registry by the stage's registration (ItemCard::Mgr::SetCtrlerType).
class Base : public engine::Object {
public:
    // The controllers of a role, in the order of its card models (insertion order: walks are deterministic).
    using Dict = std::vector<std::pair<Orvane::ItemCard::Type, std::shared_ptr<Base>>>;

    std::shared_ptr<Orvane::Model::ItemCard::Base> model;
    engine::Ref<RoleBase> role;

    // Called once model and role are set.
    virtual void Init() {}

    // One controller per model, made by the installed class of its kind; a second model of one kind replaces the
    // first in place. A kind with no installed class is logged and left out.
    static Dict CreateDict(const std::vector<std::shared_ptr<Orvane::Model::ItemCard::Base>>& models,
                           const engine::Ref<RoleBase>& role);

    BOOST_DESCRIBE_CLASS(Base, (), (), (), ())
};
ENGINE_TYPE_NAME(Base, "Orvane.PlayStage.ItemCard.Base")

}  // namespace Orvane::PlayStage::ItemCard
