#include "game/stage/ai/escaper/AI.h"

#include "game/stage/ai/escaper/FSM.h"
#include "game/stage/stage/Stage.h"

namespace Orvane::PlayStage::Role::AI::Escaper {

void AI::On_Phase_VC(Phase phase) { ChangeToPhaseState(phase); }

std::unique_ptr<FSM::Base> AI::CreateFSM() { return MakeFSM<_FSM>(); }

void AI::On_role_status_VC(Status nv, Status) {
    if (!fsm) return;
    switch (nv) {
        case Status::Alive:
            // NOTE: a flight that was cut short by the knock-down is over too; without this the mark would keep
            // every phase change away until the next flight of this escaper ends.
            LeaveSubLevel();
            On_Phase_VC(Stage::model().phase.Value());
            break;
        case Status::Knocked:
        case Status::BeDrag:
        case Status::Locking: fsm->ChangeState(FSM::State::All_RandomMove); break;
        case Status::Dead:
        case Status::Exited: break;  // the AI ends through isDead and isExit
    }
}

}  // namespace Orvane::PlayStage::Role::AI::Escaper
