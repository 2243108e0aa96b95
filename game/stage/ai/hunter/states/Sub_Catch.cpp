/*
 * Walks the hunter to the knocked escaper and counts the steps it stands beside it without a
 * catch. The first full count leads to a step away, the next to giving the escaper up; a new
 * target starts the counts over.
 */
#include "game/stage/ai/hunter/states/Sub_Catch.h"

#include "game/stage/ai/hunter/AI.h"
#include "game/stage/objects/EscaperBeCatchReadable.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/role/input/NavInputCtrler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Orvane::PlayStage::Role::AI::Hunter::States {

bool Sub_Catch::IsCatching(const RoleBase& target, const RoleBase& hunter) {
    const engine::Ref<Role::EscaperBeCatchReadable> readable =
        target.Owner().GetComponent<Role::EscaperBeCatchReadable>();
    return readable && readable->readingRole.Get() == &hunter;
}

void Sub_Catch::Update_Main() {
    RoleBase* self = role();
    Act::NavInputCtrler* input = nav();
    const engine::Ref<RoleBase> target = ctx->knockedTargetRole;
    if (self == nullptr || input == nullptr || !target) return;
    // Steps taken while moving neither count nor send, so a leg or step away can finish.
    if (input->isMoving()) return;
    if (target != stallTarget) {
        stallTarget = target;
        stallSteps = 0;
        stepAways = 0;
    }
    if (IsCatching(*target, *self)) {
        stallSteps = 0;
        return;
    }

    const engine::Vector3 from = self->GetTransform().Position();
    const engine::Vector3 at = target->GetTransform().Position();
    engine::Vector3 off{from.x - at.x, 0, from.z - at.z};
    NavWithScale(target.Get(), RoleRange, 0.5f);
    if (off.sqrMagnitude() > kBeside * kBeside) {
        stallSteps = 0;
        return;
    }
    // With kStallSteps 3, the first two steps beside the escaper return here and the third acts.
    if (++stallSteps < kStallSteps) return;
    stallSteps = 0;
    if (stepAways > 0) {
        hunter().DropKnocked(target);
        ctx->knockedTargetRole = {};
        return;
    }
    // Out of the escaper's range and back in: the range takes a hunter that enters it.
    ++stepAways;
    // On the same spot there is no direction to step off in, so a random one is taken.
    if (off.sqrMagnitude() < 1e-6f) off = RandomV3xz();
    input->SetDestination(at + off.normalized() * kStepAway);
}

}  // namespace Orvane::PlayStage::Role::AI::Hunter::States
