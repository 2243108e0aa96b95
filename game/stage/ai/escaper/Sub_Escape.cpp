/*
 * Runs one flight step per update: read both positions, draw the random actions, test the
 * distance, then send the role along a new leg. The hunter comes from the shared context, where
 * the main state put it, and is cleared once it is out of range. The cards are collected once and
 * reused by later flights.
 */
#include "game/stage/ai/escaper/Sub_Escape.h"

#include "game/stage/card/ItemCardBase.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/role/input/NavInputCtrler.h"
#include "framework/core/util/UtilRandom.h"
#include "framework/core/util/UtilV3.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"

namespace Orvane::PlayStage::Role::AI::Escaper::States {

namespace {
constexpr engine::Vector3 kUp{0, 1, 0};

bool Chance(float percent) { return engine::Random::Range(0.0f, 100.0f) < percent; }
}  // namespace

void Sub_Escape::OnStart() {
    Sub_StateBase::OnStart();
    if (cardsTaken_) return;
    RoleBase* r = role();
    if (!r) return;
    // Set only after the role was found, so a start without a role leaves the collecting to the
    // next one.
    cardsTaken_ = true;
    for (Orvane::ItemCard::Type kind : usableCards)
        for (const auto& [type, ctrler] : r->cards)
            if (type == kind && ctrler) cards.push_back(ctrler);
}

void Sub_Escape::OnUpdate() {
    RoleBase* r = role();
    Act::NavInputCtrler* n = nav();
    if (!r || !n) return;
    // A hunter that has gone is as good as far away.
    if (!ctx->targetRole) {
        ReturnMainState(engine::Random::Range(kMinReturnDelay, kMaxReturnDelay));
        return;
    }
    const engine::Vector3 pf = r->GetTransform().Position();
    engine::Vector3 pt = ctx->targetRole->GetTransform().Position();

    if (Chance(kChance)) n->Jump();
    // Only the local pt turns, by 96 to 120 degrees (0.8 * 120 up to 120). Turning about the
    // vertical axis through the role keeps the horizontal distance, so a dodge does not affect the
    // range test below.
    if (Chance(kChance)) pt = Util::V3::RotateRound(pt, pf, kUp, Util::Random::Split(kDodgeAngle, kDodgeSplit));
    if (Chance(kChance))
        if (const std::shared_ptr<ItemCard::Base> card = Util::Random::Range(cards)) card->OnUITap({0, 0});

    engine::Vector3 v = pf - pt;
    v.y = 0;
    // Squares are compared to avoid a root, and height is ignored. An offset of 3 and 4 gives 25,
    // which is not greater than 25, so the flight goes on.
    if (v.x * v.x + v.z * v.z > kResumeRange * kResumeRange) {
        ctx->targetRole = {};
        ReturnMainState(engine::Random::Range(kMinReturnDelay, kMaxReturnDelay));
        return;
    }
    engine::Vector3 leg;
    if (FindLeg(pf, pt, leg)) n->SetDestination(leg);
}

bool Sub_Escape::FindLeg(engine::Vector3 pf, engine::Vector3 pt, engine::Vector3& found) const {
    engine::Vector3 away = pf - pt;
    away.y = 0;
    const engine::Vector3 p = pf + away.normalized() * MaxNavRange;
    const engine::Vector3 q = p + RandomV3xz() * kScatter;
    engine::NavMeshHit hit;
    bool ok = engine::NavMesh::SamplePosition({q.x, 0, q.z}, hit, kSampleRange, engine::kNavAllAreas);
    // The retries start from the role and ignore the hunter's direction, so such a leg may even
    // lead towards it. At most 12 samples are taken in one step.
    for (int i = 0; !ok && i < kRetries; ++i)
        ok = engine::NavMesh::SamplePosition(pf + RandomV3xz().normalized() * MaxNavRange, hit, kSampleRange,
                                             engine::kNavAllAreas);
    if (ok) found = hit.position;
    return ok;
}

}  // namespace Orvane::PlayStage::Role::AI::Escaper::States
