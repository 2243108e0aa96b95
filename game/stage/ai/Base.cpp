/*
 * Runs the life of one role's AI: the loop timer steps the current state, while phase, status,
 * death, exit and stage-end events switch the machine or end it. An end can arrive from inside a
 * step, so OnEnd only parks the machine and the timer, and Settle destroys them once busy_ is back
 * to 0. Entry points therefore hold a Busy in an inner scope and call Settle after it closes.
 * Timers and the End handler reach the AI through self_, which the end sets to null.
 */
#include "game/stage/ai/Base.h"

#include "game/stage/ai/fsm/StateBase.h"
#include "game/stage/objects/IUnlockCtrler.h"
#include "game/stage/role/Model.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/role/input/NavInputCtrler.h"
#include "game/stage/stage/Stage.h"
#include "framework/core/log/Console.h"
#include "framework/core/timer/Timer.h"
#include "engine/core/Delegate.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Orvane::PlayStage::Role::AI {

namespace {

// Counts a running step or handler of the AI for as long as it lives.
class Busy {
public:
    explicit Busy(int& count) : count_(count) { ++count_; }
    ~Busy() { --count_; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    int& count_;
};

}  // namespace

Base::Base() : self_(std::make_shared<Base*>(this)) {}

// Virtual dispatch no longer reaches a derived OnEnd here, so the base version is named outright.
// The count is zeroed first because Settle would otherwise keep the parked objects.
Base::~Base() {
    // An owner that goes first ends the AI; nothing of the AI runs any more then.
    busy_ = 0;
    Base::OnEnd();
    Settle();
}

Base& Base::Init(const engine::Ref<Stage>& s, const engine::Ref<RoleBase>& r,
                 const engine::Ref<Act::NavInputCtrler>& n) {
    stage = s;
    role = r;
    nav = n;
    // The model is held separately from the role so that Listen(false) can still unsubscribe when
    // the role reference no longer resolves.
    model_ = r ? r->model : nullptr;
    timer = std::make_unique<Timer::FixableLoopTimer>(engine::Delegate<void()>::Bind<&Base::OnLoop>(this));
    // Comes last because the machine is initialised with this AI and may read the references and
    // the timer.
    fsm = CreateFSM();
    return *this;
}

Base& Base::Start() {
    Listen(true);
    return *this;
}

void Base::OnEnd() {
    // The timer doubles as the life flag: it is null before Init and after the end, so a second
    // end stops here.
    if (!timer) return;
    Busy busy(busy_);
    if (fsm && fsm->curState() != nullptr) fsm->ChangeStateForce(FSM::State::All_Empty);
    timer->Dispose();
    Listen(false);
    for (int id : timeOuts_) Timer::ClearTimer(id);
    timeOuts_.clear();
    Timer::ClearTimer(returnTimer_);
    returnTimer_ = -1;
    // The role may have been given another controller since; only the one this AI installed is
    // removed. This needs role, so it precedes the clearing of the references.
    if (unlockCtrler_ != nullptr && role && role->unlockCtrler == unlockCtrler_) role->unlockCtrler = nullptr;
    unlockCtrler_ = nullptr;
    *self_ = nullptr;
    stage = {};
    role = {};
    nav = {};
    endedTimer_ = std::move(timer);
    endedFsm_ = std::move(fsm);
}

void Base::Settle() {
    if (busy_ > 0) return;
    endedFsm_.reset();
    endedTimer_.reset();
}

FSM::State Base::CurrentState() const { return fsm ? fsm->curStateType() : FSM::State::All_Empty; }

void Base::ChangeToPhaseState(Phase phase) {
    if (!fsm) return;
    switch (phase) {
        case Phase::GetKey: fsm->ChangeState(FSM::State::Phase_GetKey); break;
        case Phase::UnlockDoor: fsm->ChangeState(FSM::State::Phase_UnlockDoor); break;
        case Phase::Escape: fsm->ChangeState(FSM::State::Phase_Escape); break;
    }
}

void Base::ReturnMainState() {
    isSub = false;
    Timer::ClearTimer(returnTimer_);
    returnTimer_ = -1;
    if (!fsm) return;
    Busy busy(busy_);
    // Reads the phase as it is now, which catches up on changes ignored while isSub was set. If
    // GetKey became UnlockDoor during a sub-state, the role resumes with UnlockDoor.
    On_Phase_VC(Stage::model().phase.Value());
}

bool Base::CallSubState(FSM::State state) {
    if (!fsm) return false;
    if (!fsm->ChangeState(state)) return false;
    isSub = true;
    return true;
}

void Base::LeaveSubLevel() {
    isSub = false;
    Timer::ClearTimer(returnTimer_);
    returnTimer_ = -1;
}

void Base::DelayReturnMainState(float delay) {
    if (!fsm) return;
    fsm->ChangeState(FSM::State::All_Empty);
    Timer::ClearTimer(returnTimer_);
    returnTimer_ = Timer::SetTimeOut(
        [weak = std::weak_ptr<Base*>(self_)] {
            const auto self = weak.lock();
            if (!self || *self == nullptr) return;
            Base& ai = **self;
            ai.returnTimer_ = -1;
            {
                Busy busy(ai.busy_);
                ai.ReturnMainState();
            }
            ai.Settle();
        },
        delay);
}

int Base::SetTimeOut(std::function<void()> action, float seconds) {
    // The id is known only after the timer is made, so the callback reads it through this shared
    // slot.
    auto slot = std::make_shared<int>(-1);
    const int id = Timer::SetTimeOut(
        [weak = std::weak_ptr<Base*>(self_), slot, action = std::move(action)] {
            const auto self = weak.lock();
            if (!self || *self == nullptr) return;
            Base& ai = **self;
            // Forgotten before the action runs, so an end triggered by the action does not clear a
            // timer that has already fired.
            std::erase(ai.timeOuts_, *slot);
            {
                Busy busy(ai.busy_);
                action();
            }
            ai.Settle();
        },
        seconds);
    *slot = id;
    timeOuts_.push_back(id);
    return id;
}

void Base::ClearTimeOut(int& id) {
    if (id == -1) return;
    Timer::ClearTimer(id);
    std::erase(timeOuts_, id);
    id = -1;
}

void Base::SetUnlockCtrler(IUnlockCtrler* ctrler) {
    unlockCtrler_ = ctrler;
    if (role) role->unlockCtrler = ctrler;
}

void Base::Listen(bool isOn) {
    // Subscribing also reports the current phase at once, which puts the machine into its first
    // main state.
    Stage::model().phase.ListenAndInit(isOn, IListenable<Phase>::Handler::Bind<&Base::OnPhaseChange>(this));
    if (model_) {
        model_->isDead.Listen(isOn, IListenable<bool>::Handler::Bind<&Base::On_role_isDeadOrExit>(this));
        model_->isExit.Listen(isOn, IListenable<bool>::Handler::Bind<&Base::On_role_isDeadOrExit>(this));
        model_->status.Listen(isOn, IListenable<Status>::Handler::Bind<&Base::OnStatusChange>(this));
    }
    // Listen(false) leaves the End handler in place, so the flag stops a repeated Listen(true)
    // from adding another.
    if (isOn && !endListened_) {
        endListened_ = true;
        // The stage keeps its handlers until it goes; this one finds the AI through a link the end cuts.
        Stage::On(Stage::Event::End, Stage::Action([weak = std::weak_ptr<Base*>(self_)] {
                      const auto self = weak.lock();
                      if (self && *self != nullptr) (*self)->On_Stage_End();
                  }));
    }
}

void Base::OnLoop() {
    if (!fsm || fsm->curState() == nullptr) return;
    {
        Busy busy(busy_);
        try {
            fsm->curState()->OnUpdate();
        } catch (...) {
            // Caught inside the Busy scope, so the count still drops and Settle below still runs.
            Console::Error(std::current_exception());
        }
    }
    Settle();
}

void Base::OnPhaseChange(const Phase& nv, const Phase& ov) {
    if (isSub || !fsm) return;
    {
        Busy busy(busy_);
        On_Phase_VC(nv);
    }
    Settle();
}

void Base::On_role_isDeadOrExit(const bool& nv, const bool& ov) {
    OnEnd();
    Settle();
}

// Unlike phase changes, status changes get through while isSub is set.
void Base::OnStatusChange(const Status& nv, const Status& ov) {
    if (!fsm) return;
    {
        Busy busy(busy_);
        On_role_status_VC(nv, ov);
    }
    Settle();
}

void Base::On_Stage_End() {
    OnEnd();
    Settle();
}

}  // namespace Orvane::PlayStage::Role::AI
