#pragma once

#include "game/stage/objects/ColliderType.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace Orvane {

// One entry of the collider registry: a collider and what owns it.
struct ColliderInfo {
    ColliderType type = ColliderType::Role;
    engine::Ref<engine::Collider> cld;
    engine::Ref<engine::Object> owner;  // a PlayStage::RoleBase for Role entries; none once the owner is gone

    ColliderInfo() = default;
    ColliderInfo(ColliderType type, engine::Ref<engine::Collider> cld, engine::Ref<engine::Object> owner)
        : type(type), cld(std::move(cld)), owner(std::move(owner)) {}
};

}  // namespace Orvane
