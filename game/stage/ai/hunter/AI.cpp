#include "game/stage/ai/hunter/AI.h"

#include "game/stage/ai/fsm/Context.h"
#include "game/stage/ai/fsm/StateBase.h"
#include "game/stage/ai/hunter/FSM.h"
#include "game/stage/role/Model.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/stage/Stage.h"
#include "framework/core/reactive/IListenable.h"

namespace Orvane::PlayStage::Role::AI::Hunter {

namespace {

using StatusHandler = IListenable<Status>::Handler;

}  // namespace

AI::~AI() { ForgetDropped(); }

void AI::On_Phase_VC(Phase phase) { ChangeToPhaseState(phase); }

std::unique_ptr<FSM::Base> AI::CreateFSM() { return MakeFSM<_FSM>(); }

void AI::OnEnd() {
    ForgetDropped();
    Role::AI::Base::OnEnd();
}

FSM::State AI::CheckSubState(FSM::StateBase& state, FSM::Context& ctx) {
    const FSM::State answer = state.CheckSubState_Hunter(FSM::StateBase::HarfScreen);
    if (!dropped_) {
        // Gone from the scene, or its status changed since it was given up.
        if (droppedModel_) ForgetDropped();
        return answer;
    }
    if (ctx.knockedTargetRole != dropped_) return answer;
    // The bookkeeping took the escaper given up again: another knocked one in sight may have the slot.
    ctx.knockedTargetRole = {};
    if (stage)
        for (const engine::Ref<RoleBase>& e : stage->ctx.escapers)
            if (e && e != dropped_ && e->model && e->model->isKnocked() &&
                state.IsRoleNearBy(FSM::StateBase::HarfScreen, e.Get())) {
                ctx.knockedTargetRole = e;
                break;
            }
    if (ctx.targetRole) return FSM::State::Sub_Hunt;
    if (ctx.knockedTargetRole) return FSM::State::Sub_Catch;
    if (role && role->dragingCount() > 0) return FSM::State::Sub_Drag;
    return FSM::State::Sub_Empty;
}

void AI::DropKnocked(const engine::Ref<RoleBase>& e) {
    ForgetDropped();
    if (!e || !e->model) return;
    dropped_ = e;
    droppedModel_ = e->model;
    droppedModel_->status.On(StatusHandler::Bind<&AI::On_dropped_status_VC>(*this));
}

void AI::On_dropped_status_VC(const Status&, const Status&) {
    // Unsubscribed at the next check (not inside the value's own dispatch).
    dropped_ = {};
}

void AI::ForgetDropped() {
    if (droppedModel_) droppedModel_->status.Off(StatusHandler::Bind<&AI::On_dropped_status_VC>(*this));
    droppedModel_.reset();
    dropped_ = {};
}

}  // namespace Orvane::PlayStage::Role::AI::Hunter
