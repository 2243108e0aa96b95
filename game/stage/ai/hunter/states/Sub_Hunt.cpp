#include "game/stage/ai/hunter/states/Sub_Hunt.h"

#include "game/stage/role/Model.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/role/input/NavInputCtrler.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"

namespace Orvane::PlayStage::Role::AI::Hunter::States {

float Sub_Hunt::createNewRefreshRate() { return engine::Random::Range(0.25f, 0.75f); }

void Sub_Hunt::Update_Main() {
    RoleBase* self = role();
    Act::NavInputCtrler* input = nav();
    RoleBase* target = ctx->targetRole.Get();
    if (self == nullptr || input == nullptr || target == nullptr) return;
    const engine::Vector3 pf = self->GetTransform().Position();
    const engine::Vector3 pt = target->GetTransform().Position();
    const engine::Vector3 v{pt.x - pf.x, 0, pt.z - pf.z};
    const float d2 = v.x * v.x + v.z * v.z;
    const float L = d2 < 1 ? -1.0f : d2 < 4 ? 3.0f : kNavRange;
    const engine::Vector3 p = pt + v.normalized() * L;
    const engine::Vector3 q = p + RandomV3xz() * (L * 0.5f);
    engine::NavMeshHit hit;
    bool found = engine::NavMesh::SamplePosition({q.x, 0, q.z}, hit, kSampleRange, engine::kNavAllAreas);
    for (int i = 1; !found && i < kSamples; ++i)
        found = engine::NavMesh::SamplePosition(pf + RandomV3xz().normalized() * L, hit, kSampleRange,
                                                engine::kNavAllAreas);
    if (found) input->SetDestination(hit.position);
    // NOTE: the leg comes before the give-up. An escaper seen within 7 but more than 5 away was otherwise given up
    // with no leg at every look: a hunter that had stopped never came closer, and two roles standing 5 to 7 apart
    // kept the match from ever ending.
    if (d2 > kGiveupRange * kGiveupRange) {
        ctx->targetRole = {};
        ReturnMainState(engine::Random::Range(0.5f, 1.0f));
        return;
    }

    // The shot goes where the body faces; the weapon's magazine decides whether one is ready.
    if (!self->model || !self->model->enableAttack.Value() || !self->atkCtrler || !self->body) return;
    const engine::Vector3 forward = self->body->Forward();
    const float a = engine::Vector3::Angle(v, forward);
    if (a < engine::Random::Range(3.0f, 30.0f)) self->atkCtrler->Attake(forward.x, forward.z);
}

}  // namespace Orvane::PlayStage::Role::AI::Hunter::States
