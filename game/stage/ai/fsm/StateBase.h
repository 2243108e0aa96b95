#pragma once

#include "game/stage/ai/fsm/Context.h"
#include "game/stage/ai/fsm/State.h"
#include "framework/core/fsm/EnumFSM_Context.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"

namespace Orvane::PlayStage {
class RoleBase;
class Stage;
namespace Role::Act {
class NavInputCtrler;
}
}  // namespace Orvane::PlayStage

namespace Orvane::PlayStage::Role::AI::FSM {

// The base of every AI state: the refresh rate that paces the AI's loop while the state is current, and the
// queries and navigation steps the states share. Lengths are scene units, times seconds.
// - Starting a state draws its rate, gives it to the loop timer and restarts the loop at once: the state's first
//   step comes one period after its start. Ending a state stops the loop.
// - All positions are world positions; horizontal means with the height dropped.
class StateBase : public EnumFSM_Context::State<State, AI::Base*, Context> {
public:
    static constexpr float RoleRange = 0.5f;        // arrival radius at a knocked escaper
    static constexpr float KeyBoxRange = 1.5f;      // arrival radius at a key box
    static constexpr float EscapeDoorRange = 0.1f;  // arrival radius at an escape door's outdoor anchor
    static constexpr float HarfScreen = 7;          // detection radius of the other side's roles
    static constexpr float MaxNavRange = 10;        // longest navigation leg

    float refreshRate = 0;  // the rate drawn at the state's last start

    // The period of the state's loop, drawn at each start; 1 s in this base.
    virtual float createNewRefreshRate() { return 1; }

    void OnStart() override;
    void OnEnd() override;

    // --- navigation steps ---
    // One step toward target (horizontally): arrived (true, nothing sent) within reachRadius; farther than
    // MaxNavRange a leg of MaxNavRange toward it moved by up to 0.4 of that in a random direction; else the target
    // itself (navRadius 0) or the point navRadius short of it. A missing target or role sends nothing (false).
    bool NavWith(const engine::Component* target, float navRadius, float reachRadius);
    // NavWith with navRadius = reachRadius x stopScale.
    bool NavWithScale(const engine::Component* target, float reachRadius, float stopScale);
    // The step rule itself, toward a position.
    bool NavStep(engine::Vector3 to, float navRange, float stopRange);

    // --- queries ---
    // The own role within dis of role (3D, dis included); false when either is missing.
    bool IsRoleNearBy(float dis, const RoleBase* role) const;
    static bool Check_IsNearBy(float dis, const engine::Component* a, const engine::Component* b);
    // The stage's hunters from the last to the first: the first one near by dis; none when none is.
    engine::Ref<RoleBase> IsAnyHunterNearBy(float dis) const;
    // The hunter's target bookkeeping: refreshes targetRole and knockedTargetRole, then answers Sub_Hunt,
    // Sub_Catch, Sub_Drag (dragging someone) or Sub_Empty.
    FSM::State CheckSubState_Hunter(float dis);
    void UpdateEscapers(float dis);
    // Puts e in the slot of its status (Alive: targetRole, Knocked: knockedTargetRole) when that slot is empty.
    bool SetEscaper(const engine::Ref<RoleBase>& e);
    // A uniformly random point of the unit disc, as (x, 0, z).
    static engine::Vector3 RandomV3xz();

protected:
    // The AI's stage, role and navigation input; none once the AI has ended.
    Stage* stage() const;
    RoleBase* role() const;
    Act::NavInputCtrler* nav() const;
};

}  // namespace Orvane::PlayStage::Role::AI::FSM
