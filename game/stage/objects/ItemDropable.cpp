/*
 * Flies a thrown item to its landing. Drop picks one of two flights: with a target, a tween moves
 * y while the MoveToXZ coroutine chases the target in x and z; without one, a single tween drives
 * the whole position. Both end in OnDropEnd, from which a subclass can call Land to place the
 * effect area and remove the item. The flags dropping_ and landed_ let each stage run once.
 */
#include "game/stage/objects/ItemDropable.h"

#include "game/stage/role/RoleBase.h"
#include "framework/core/res/ResMgr.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Orvane::PlayStage {

namespace {
constexpr float kAreaSeconds = 3;  // how long a landing's area stays in sight
}

// ==== Throwing ====

ItemDropable& ItemDropable::SetPos(engine::Vector3 pos) {
    GetTransform().Position(pos);
    return *this;
}

ItemDropable& ItemDropable::SetOwner(const engine::Ref<RoleBase>& role) {
    owner = role;
    ownerLineup_ = role ? std::optional<Lineup>(role->lineup) : std::nullopt;
    return *this;
}

ItemDropable& ItemDropable::SetTarget(const engine::Ref<RoleBase>& role) {
    target = role;
    return *this;
}

ItemDropable& ItemDropable::SetTarget(engine::Vector3 pos) {
    targetPos = pos;
    return *this;
}

void ItemDropable::Drop() {
    if (dropping_) return;
    dropping_ = true;
    const engine::Ref<engine::Transform> self(GetTransform());
    const double seconds = std::max(0.0f, duration);
    const engine::Ref<ItemDropable> item(*this);
    // The handle is tested at landing time, since the item may be destroyed in flight.
    auto land = [item] {
        if (item) item->OnDropEnd();
    };
    if (target) {
        // Half the time goes up, then Yoyo replays it backwards: with duration 1 and height 5, 0.5
        // s to local y 5 and 0.5 s back to the starting y. Landing is left to the coroutine.
        arc_ = engine::Tweens::LocalMoveY(self, height, seconds / 2)
                   .SetEase(engine::Ease::OutQuad)
                   .SetLoops(2, engine::LoopType::Yoyo);
        StartCoroutine(MoveToXZ(self, engine::Ref<engine::Transform>(target->GetTransform()), duration, land));
        return;
    }
    // One jump: a straight line from here to targetPos, lifted by a parabola that peaks at height halfway.
    const engine::Vector3 from = self->Position();
    const engine::Vector3 to = targetPos;
    const float jump = height;
    arc_ = engine::Tweens::To<float>(
               Owner(), [] { return 0.0f; },
               [self, from, to, jump](float t) {
                   if (!self) return;
                   engine::Vector3 p = engine::Vector3::LerpUnclamped(from, to, t);
                   // The lift is zero at both ends and equals jump at t = 0.5; with jump 5, t =
                   // 0.25 adds 4 * 5 * 0.25 * 0.75 = 3.75.
                   p.y += 4 * jump * t * (1 - t);
                   self->Position(p);
               },
               1.0f, seconds)
               .SetEase(engine::Ease::Linear)
               .OnComplete(land);
}

engine::Coroutine ItemDropable::MoveToXZ(engine::Ref<engine::Transform> mover, engine::Ref<engine::Transform> target,
                                         float time, std::function<void()> onCpl) {
    if (!mover) co_return;
    const engine::Vector3 from = mover->Position();
    engine::Vector3 goal = target ? target->Position() : from;
    co_await engine::NextFrame();
    float passed = 0;
    while (mover) {
        passed += static_cast<float>(engine::Time::DeltaTime());
        if (target)
            goal = target->Position();  // a role out of play keeps its transform; a destroyed one its last place
        // Clamped to 1 so a long frame does not overshoot; a time of 0 or less puts the item on
        // the goal at once.
        const float k = time > 0 ? std::min(1.0f, passed / time) : 1.0f;
        // Read afresh each frame so that the y set by the arc tween survives; only x and z are
        // replaced.
        engine::Vector3 p = mover->Position();
        p.x = from.x + (goal.x - from.x) * k;
        p.z = from.z + (goal.z - from.z) * k;
        mover->Position(p);
        if (passed > time) {
            if (onCpl) onCpl();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// ==== Landing ====

void ItemDropable::Land(const engine::Ref<RoleAreaTrigger>& effectPfb, RoleAreaTrigger::RoleAction onRole) {
    if (landed_) return;
    landed_ = true;
    // The coroutine may land before the arc tween has ended.
    if (arc_ && arc_.IsActive()) arc_.Kill();
    if (effectPfb) {
        engine::Ref<RoleAreaTrigger> area = MgrBase::ResMgr::Instan(effectPfb);
        area->SetOnRole(std::move(onRole)).SetPos(GetTransform().Position()).SetTriggerOff(0).SetDestory(kAreaSeconds);
    } else {
        engine::Log::Error("[{}] [{}] has no effect template, landing without an area", ClassName(), Owner().Name());
    }
    engine::Destroy(engine::Ref<engine::SceneObject>(Owner()));
}

void ItemDropable::OnDestroy() {
    if (arc_ && arc_.IsActive()) arc_.Kill();
}

}  // namespace Orvane::PlayStage
