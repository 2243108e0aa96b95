#pragma once

#include "game/stage/ai/Base.h"
#include "game/stage/ai/fsm/State.h"
#include "game/stage/role/Status.h"
#include "engine/core/Ref.h"

#include <memory>

namespace Orvane::PlayStage::Role::AI::FSM {
class Context;
class StateBase;
}  // namespace Orvane::PlayStage::Role::AI::FSM

namespace Orvane::PlayStage::Role::AI::Hunter {

// The AI of a computer-controlled hunter. With no escaper near it patrols by phase: the key boxes, the outside of
// the escape doors, their inside. It looks for escapers within HarfScreen at every step and then, in this order,
// chases and shoots a standing one, walks up to a knocked one to catch it, or drags the ones it holds into the
// nearest lock area and lets them go there.
// - The hunter's own status changes change no state.
// - A knocked escaper it stands beside and still cannot catch is given up (DropKnocked) until that escaper's
//   status changes; the subscription this needs goes with the drop or with the AI's end.
// - Main thread only.
class AI : public Role::AI::Base {
public:
    ~AI() override;

    void On_Phase_VC(Phase phase) override;
    std::unique_ptr<FSM::Base> CreateFSM() override;
    void OnEnd() override;

    // --- targets ---
    // The sub-state check of every hunter state (state and its ctx): the target bookkeeping within HarfScreen,
    // passing over the knocked escaper given up. Answers Sub_Hunt, Sub_Catch, Sub_Drag or Sub_Empty.
    FSM::State CheckSubState(FSM::StateBase& state, FSM::Context& ctx);
    // Gives up catching e until its status changes (or it goes); replaces an earlier drop.
    void DropKnocked(const engine::Ref<RoleBase>& e);
    // The knocked escaper given up; none when none is.
    const engine::Ref<RoleBase>& dropped() const { return dropped_; }

private:
    void On_dropped_status_VC(const Status& nv, const Status& ov);
    // Ends the drop and its subscription.
    void ForgetDropped();

    engine::Ref<RoleBase> dropped_;
    std::shared_ptr<Role::Model> droppedModel_;  // subscribed to while set
};

}  // namespace Orvane::PlayStage::Role::AI::Hunter
