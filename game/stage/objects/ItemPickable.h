#pragma once

#include "game/stage/objects/IPickableItem.h"
#include "game/stage/objects/ItemBase.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <string_view>

namespace Orvane::PlayStage {

// A stage object that acts at once when a role's registered collider enters its trigger; no leaving, no reading.
class ItemPickable : public ItemBase, public engine::PhysicsListener, public IPickableItem {
public:
    engine::Ref<engine::Collider> cld;

    std::string_view ClassName() const override { return "ItemPickable"; }
    void OnRolePick(RoleBase& role) override {}

    BOOST_DESCRIBE_CLASS(ItemPickable, (ItemBase), (cld), (), ())

protected:
    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override;
};
ENGINE_TYPE_NAME(ItemPickable, "Orvane.PlayStage.ItemPickable")

}  // namespace Orvane::PlayStage
