/*
 * Holds a dragged role on a leash through a per-frame callback, registered at start and cleared at
 * the end. SetIndex gives the leash length that the callback reads each frame. The argument of the
 * end decides whether the role goes on to a crawl.
 */
#include "game/stage/buff/BeDrag.h"

#include "game/stage/buff/BuffArg.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/stage/Stage.h"
#include "framework/core/timer/Timer.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Enum.h"

namespace Orvane::PlayStage::Buff {

namespace {
const Base::TypeSet& Every() {
    static const Base::TypeSet set = [] {
        Base::TypeSet all;
        for (const auto& member : engine::EnumMembers<Type>()) all.insert(member.value);
        return all;
    }();
    return set;
}
}  // namespace

// The callback captures this, so it must be cleared before the object goes.
BeDrag::~BeDrag() { ClearLeash(); }

std::optional<Base::TypeSet> BeDrag::block() const { return Every(); }
std::optional<Base::TypeSet> BeDrag::exclude() const { return Every(); }

void BeDrag::SetIndex(std::int32_t index) {
    dstc = static_cast<float>(index) + 1;
    // The extra 0.1 is slack against constant tiny corrections: index 1 gives length 2 and limit
    // 4.1, so the pull starts beyond about 2.02 units.
    dstcSqr = dstc * dstc + 0.1f;
}

void BeDrag::OnStart(const engine::Box& arg) {
    role->model->enableJump.Value(false);
    role->model->enableAttack.Value(false);
    MoveState::OnStart(arg);
    role->model->status.Value(Role::Status::BeDrag);
    drager = RoleArg(arg);
    ClearLeash();
    if (drager) timer = Timer::SetUpdate([this] { OnUpdate(); });
    role->SetColliders(false, false);
}

void BeDrag::OnUpdate() {
    // Either side may be gone before the leash is cleared (a scene torn down object by object).
    if (!role || !drager) return;
    engine::Transform& self = role->GetTransform();
    const engine::Vector3 target = drager->GetTransform().Position();
    engine::Vector3 offset = target - self.Position();
    offset.y = 0;
    if (offset.sqrMagnitude() <= dstcSqr) return;
    // Distance is measured on the ground plane, but the new position takes the dragger's height.
    // The return above also keeps a zero offset from being normalized.
    self.Position(target - offset.normalized() * dstc);
}

void BeDrag::OnEnd(const engine::Box& arg) {
    role->model->enableJump.Value(true);
    role->model->enableAttack.Value(true);
    ClearLeash();
    MoveState::OnEnd(arg);
    role->SetColliders(true, false);
    // Base::End has already set isOn to false, so this buff's own block, which holds every kind,
    // does not refuse the crawl.
    if (IsTrue(arg)) role->SetBuff(Stage::IsInLockArea(*role) ? Type::CDCrawl : Type::Crawl);
}

void BeDrag::ClearLeash() {
    if (timer != -1) Timer::ClearTimer(timer);
    timer = -1;
}

}  // namespace Orvane::PlayStage::Buff
