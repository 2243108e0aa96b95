/*
 * Paces an AI state through the owner's timer and gives the states their shared navigation and
 * target search. A start draws a rate and restarts the loop, and an end stops it. Movement ends in
 * NavStep, which either reports arrival or sends one destination. The hunter's check runs
 * UpdateEscapers and SetEscaper, which fill two slots in ctx, and then reads those slots in a
 * fixed order.
 */
#include "game/stage/ai/fsm/StateBase.h"

#include "game/stage/ai/Base.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/role/input/NavInputCtrler.h"
#include "game/stage/stage/Stage.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace Orvane::PlayStage::Role::AI::FSM {

namespace {

engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }

}  // namespace

void StateBase::OnStart() {
    refreshRate = createNewRefreshRate();
    if (owner == nullptr || !owner->timer) return;
    owner->timer->loopTime(refreshRate);
    // Also when the rate equals the one before: every start restarts the loop.
    owner->timer->Start(0);
}

void StateBase::OnEnd() {
    if (owner != nullptr && owner->timer) owner->timer->Stop();
}

// These three give null without an owner, so callers test the result before using it.
Stage* StateBase::stage() const { return owner != nullptr ? owner->stage.Get() : nullptr; }
RoleBase* StateBase::role() const { return owner != nullptr ? owner->role.Get() : nullptr; }
Act::NavInputCtrler* StateBase::nav() const { return owner != nullptr ? owner->nav.Get() : nullptr; }

bool StateBase::NavWith(const engine::Component* target, float navRadius, float reachRadius) {
    if (target == nullptr) return false;
    return NavStep(target->GetTransform().Position(), navRadius, reachRadius);
}

bool StateBase::NavWithScale(const engine::Component* target, float reachRadius, float stopScale) {
    return NavWith(target, reachRadius * stopScale, reachRadius);
}

bool StateBase::NavStep(engine::Vector3 to, float navRange, float stopRange) {
    RoleBase* self = role();
    Act::NavInputCtrler* input = nav();
    if (self == nullptr || input == nullptr) return false;
    const engine::Vector3 from = self->GetTransform().Position();
    const engine::Vector3 v = Flat(to - from);
    const float d2 = v.x * v.x + v.z * v.z;
    // The test is strict and flat: with stopRange 1.5 a squared distance below 2.25 arrives,
    // whatever the height difference, while stopRange 0 never arrives.
    if (d2 < stopRange * stopRange) return true;
    engine::Vector3 destination;
    // With the target 25 away, the leg is 10 toward it plus a shift of up to 4, so the destination
    // lies 6 to 14 from the role.
    if (d2 > MaxNavRange * MaxNavRange)
        destination = from + v.normalized() * MaxNavRange + RandomV3xz() * (MaxNavRange * 0.4f);
    else if (navRange == 0)
        destination = to;
    else
        destination = to - v.normalized() * navRange;
    input->SetDestination(destination);
    // False means under way as well as missing role or input; callers can't tell them apart.
    return false;
}

bool StateBase::IsRoleNearBy(float dis, const RoleBase* other) const {
    const RoleBase* self = role();
    if (self == nullptr || other == nullptr) return false;
    return Check_IsNearBy(dis, self, other);
}

bool StateBase::Check_IsNearBy(float dis, const engine::Component* a, const engine::Component* b) {
    if (a == nullptr || b == nullptr) return false;
    // Height counts here, unlike in NavStep. Comparing squares avoids a root: at dis 7, a squared
    // distance of 49 is still near.
    return (a->GetTransform().Position() - b->GetTransform().Position()).sqrMagnitude() <= dis * dis;
}

engine::Ref<RoleBase> StateBase::IsAnyHunterNearBy(float dis) const {
    const Stage* s = stage();
    if (s == nullptr) return {};
    const auto& hunters = s->ctx.hunters;
    for (auto it = hunters.rbegin(); it != hunters.rend(); ++it)
        if (*it && IsRoleNearBy(dis, it->Get())) return *it;
    return {};
}

FSM::State StateBase::CheckSubState_Hunter(float dis) {
    UpdateEscapers(dis);
    // The order is the priority: a standing escaper comes before a knocked one, and both before a
    // drag in progress. A slot stays filled when its role walks out of dis, since distance is
    // tested only on entry.
    if (ctx->targetRole) return FSM::State::Sub_Hunt;
    if (ctx->knockedTargetRole) return FSM::State::Sub_Catch;
    if (const RoleBase* self = role(); self != nullptr && self->dragingCount() > 0) return FSM::State::Sub_Drag;
    return FSM::State::Sub_Empty;
}

namespace {

// A role without a model reads Dead, which fits neither slot.
Status StatusOf(const RoleBase& role) { return role.model ? role.model->status.Value() : Status::Dead; }

}  // namespace

void StateBase::UpdateEscapers(float dis) {
    // A held role whose status moved on is offered to the other slot; a destroyed one reads none and is dropped.
    if (ctx->knockedTargetRole && StatusOf(*ctx->knockedTargetRole) != Status::Knocked)
        SetEscaper(std::exchange(ctx->knockedTargetRole, {}));
    // The exchange empties the slot before the role is offered again. The knocked slot was checked
    // first, so a chased escaper that has just fallen finds it free of a stale role.
    if (ctx->targetRole && StatusOf(*ctx->targetRole) != Status::Alive) SetEscaper(std::exchange(ctx->targetRole, {}));
    if (ctx->targetRole && ctx->knockedTargetRole) return;
    const Stage* s = stage();
    if (s == nullptr) return;
    // List order decides, not distance: SetEscaper refuses a filled slot, so the first near role
    // of each status is kept.
    for (const engine::Ref<RoleBase>& e : s->ctx.escapers)
        if (e && IsRoleNearBy(dis, e.Get())) SetEscaper(e);
}

bool StateBase::SetEscaper(const engine::Ref<RoleBase>& e) {
    if (!e) return false;
    engine::Ref<RoleBase>* slot = nullptr;
    switch (StatusOf(*e)) {
        case Status::Alive: slot = &ctx->targetRole; break;
        case Status::Knocked: slot = &ctx->knockedTargetRole; break;
        default: return false;
    }
    if (*slot) return false;
    *slot = e;
    return true;
}

engine::Vector3 StateBase::RandomV3xz() {
    // Uniform over the disc: the radius goes with the square root of a uniform draw.
    const float angle = engine::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // A draw of 0.25 gives radius 0.5, and the disc of that radius holds a quarter of the area.
    const float radius = std::sqrt(engine::Random::Value());
    return {radius * std::cos(angle), 0, radius * std::sin(angle)};
}

}  // namespace Orvane::PlayStage::Role::AI::FSM
