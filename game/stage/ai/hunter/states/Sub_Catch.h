#pragma once

#include "game/stage/ai/hunter/states/Sub_StateBase.h"
#include "game/stage/role/RoleBase.h"
#include "engine/core/Ref.h"

namespace Orvane::PlayStage::Role::AI::Hunter::States {

// The walk up to a knocked escaper (the context's knockedTargetRole) to catch it: while the hunter stands, a leg
// to RoleRange / 2 short of the escaper, arrived within RoleRange. Standing beside it the hunter reads the
// escaper's catch readable, which starts the drag.
// - A catch under way is left to finish: the step sends nothing then.
// - Beside the escaper (within kBeside) for kStallSteps steps with no catch under way (the range does not take
//   the hunter: it stood there already when the escaper fell, or the escaper cannot be caught again while down),
//   the hunter steps kStepAway off and comes back; when that happened once for this escaper already, it gives the
//   escaper up until its status changes (AI::DropKnocked).
class Sub_Catch : public Sub_StateBase {
public:
    static constexpr int kStallSteps = 3;
    static constexpr float kBeside = 1;  // flat distance counted as at the escaper: its range's reach 0.8 and more
    static constexpr float kStepAway = 1.5f;

    engine::Ref<RoleBase> stallTarget;  // the escaper the two counts are for
    int stallSteps = 0;                 // steps beside it in a row with no catch under way
    int stepAways = 0;                  // times the hunter stepped off it

    // 1 s.
    float createNewRefreshRate() override { return 1; }
    void Update_Main() override;

    // True while hunter reads target's catch readable.
    static bool IsCatching(const RoleBase& target, const RoleBase& hunter);
};

}  // namespace Orvane::PlayStage::Role::AI::Hunter::States
