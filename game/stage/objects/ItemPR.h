#pragma once

#include "game/stage/objects/IPickableItem.h"
#include "game/stage/objects/ItemReadable.h"
#include "framework/app/physics/TriggerEnter.h"
#include "framework/app/physics/TriggerExit.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <string_view>

namespace Orvane::PlayStage {

// A readable that may also be picked: two ranges on child objects, each reached through its trigger relays. A
// role touching the pick range is picked at once; the read range admits and lets out roles as any readable does.
// - The item's own trigger callbacks (of a collider on the item's object itself) do nothing.
// - The handlers it adds to the relays are taken off again when it is destroyed.
// - Main thread only.
class ItemPR : public ItemReadable, public IPickableItem {
public:
    engine::Ref<PhysicsEx::TriggerEnter> pickTer;  // the pick range entered
    engine::Ref<PhysicsEx::TriggerEnter> readTer;  // the read range entered
    engine::Ref<PhysicsEx::TriggerExit> readTex;   // the read range left

    std::string_view ClassName() const override { return "ItemPR"; }

    // Listens to the pick range.
    virtual void Awake_Pick();
    void OnRolePick(RoleBase& role) override {}
    // Listens to the read range and sets the panel up.
    virtual void Awake_Read();
    virtual void OnReadTriggerEnter(const engine::Ref<engine::Collider>& other);
    virtual void OnReadTriggerExit(const engine::Ref<engine::Collider>& other);

    BOOST_DESCRIBE_CLASS(ItemPR, (ItemReadable), (pickTer, readTer, readTex), (), ())

protected:
    ItemPR() = default;
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override {}
    void OnTriggerExit(const engine::Ref<engine::Collider>& other) override {}

    void OnPickTriggerEnter(const engine::Ref<engine::Collider>& other);
};
ENGINE_TYPE_NAME(ItemPR, "Orvane.PlayStage.ItemPR")

}  // namespace Orvane::PlayStage
