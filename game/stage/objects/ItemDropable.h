#pragma once

#include "game/stage/objects/ItemBase.h"
#include "game/stage/objects/RoleAreaTrigger.h"
#include "game/shell/common/Lineup.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"
#include "engine/reflect/TypeName.h"
#include "engine/tween/Tween.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string_view>

namespace Orvane::PlayStage {

class RoleBase;

// An item thrown in an arc (the grenade and the medical box of the item cards): it rises to height and falls back
// over duration seconds while it homes on its target role, then lands (OnDropEnd).
// - Set up by one chain: SetOwner(thrower).SetTarget(role).SetPos(thrower's position).Drop(). The setters give the
//   item itself.
// - The flight follows the target's transform to the end of duration, also after the target has left play; a
//   target destroyed meanwhile leaves the flight heading for where it was last seen.
// - The thrower's side is kept when it is set, so the landing acts by it whatever became of the thrower.
// - Its tweens and its flight stop with the object.
// - Main thread only.
class ItemDropable : public ItemBase {
public:
    // ==== Fields ====
    float duration = 1;  // seconds of flight
    float height = 5;    // local y at the top of the arc
    engine::Ref<RoleBase> owner;
    engine::Ref<RoleBase> target;
    engine::Vector3 targetPos{};  // where it is thrown without a target role

    std::string_view ClassName() const override { return "ItemDropable"; }

    // ==== Throwing ====
    virtual ItemDropable& SetPos(engine::Vector3 pos);
    virtual ItemDropable& SetOwner(const engine::Ref<RoleBase>& role);
    virtual ItemDropable& SetTarget(const engine::Ref<RoleBase>& role);
    virtual ItemDropable& SetTarget(engine::Vector3 pos);
    // Starts the flight; a second call does nothing.
    virtual void Drop();
    // The landing; nothing in the base.
    virtual void OnDropEnd() {}

    // The step routine of a flight with a target: x and z go linearly from where mover stood at the first step to
    // where target stands now, over time seconds (y is left to the arc); onCpl runs on the first frame past time.
    static engine::Coroutine MoveToXZ(engine::Ref<engine::Transform> mover, engine::Ref<engine::Transform> target,
                                      float time, std::function<void()> onCpl);

    // The side of the thrower when it was set; none without one.
    std::optional<Lineup> ownerLineup() const { return ownerLineup_; }
    bool isDropping() const { return dropping_; }
    bool isLanded() const { return landed_; }

    BOOST_DESCRIBE_CLASS(ItemDropable, (ItemBase), (duration, height), (), ())

protected:
    // The landing's shared part: a clone of effectPfb at the item's position calling onRole once for each role it
    // meets in its one physics step, shown for 3 s; then the item is removed. Without effectPfb the landing logs
    // an error and places no area; the item goes all the same. Only the first call acts.
    void Land(const engine::Ref<RoleAreaTrigger>& effectPfb, RoleAreaTrigger::RoleAction onRole);

    void OnDestroy() override;

private:
    std::optional<Lineup> ownerLineup_;
    bool dropping_ = false;
    bool landed_ = false;
    engine::Tween arc_;
};
ENGINE_TYPE_NAME(ItemDropable, "Orvane.PlayStage.ItemDropable")

}  // namespace Orvane::PlayStage
