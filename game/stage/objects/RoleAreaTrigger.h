#pragma once

#include "game/stage/objects/AreaTrigger.h"
#include "framework/core/pool/ColletPool.h"
#include "engine/core/Ref.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <unordered_set>

namespace Orvane::PlayStage {

class RoleBase;

// An area that calls onRole once for every role that enters it, however many of the role's colliders do: the
// effect area of explosions and medical boxes.
// - Its set of roles hit comes from a pool shared by every area and goes back when the area is destroyed, so the
//   many short-lived areas allocate no set each.
class RoleAreaTrigger : public AreaTrigger {
public:
    using RoleSet = std::unordered_set<engine::Ref<RoleBase>>;  // membership only, never walked
    using RoleAction = std::function<void(const engine::Ref<RoleBase>&)>;

    static ColletPool<RoleSet, engine::Ref<RoleBase>>& hashPool();

    RoleAreaTrigger& SetOnRole(RoleAction onRole);

    BOOST_DESCRIBE_CLASS(RoleAreaTrigger, (AreaTrigger), (), (), ())

protected:
    void Awake() override;
    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override;
    void OnDestroy() override;
    const char* LogTag() const override { return "[RoleAreaTrigger]"; }

    std::shared_ptr<RoleSet> roles;
    RoleAction onRole;
};
ENGINE_TYPE_NAME(RoleAreaTrigger, "Orvane.PlayStage.RoleAreaTrigger")

}  // namespace Orvane::PlayStage
