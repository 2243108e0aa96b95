#pragma once

#include "game/stage/ai/fsm/Base.h"
#include "game/stage/ai/fsm/State.h"
#include "game/stage/role/Status.h"
#include "game/stage/stage/Phase.h"
#include "framework/core/timer/FixableLoopTimer.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace Orvane::PlayStage {
class IUnlockCtrler;
class RoleBase;
class Stage;
namespace Role {
class Model;
}
namespace Role::Act {
class NavInputCtrler;
}
}  // namespace Orvane::PlayStage

namespace Orvane::PlayStage::Role::AI {

// The AI of one computer-controlled role: a two-level state machine stepped by a loop timer whose period is the
// refresh rate of the current state. Owned by the role's navigation input, which makes it when the stage starts.
// - Init, then Start: Start listens to the phase (switching at once to the phase's main state), to the role's
//   isDead, isExit and status, and to the stage's End.
// - Ends once (OnEnd): when the role dies or leaves, when the stage ends, or when its owner goes. The end removes
//   every subscription, time-out and installed unlock controller the AI made; later calls find it ended and do
//   nothing.
// - A step that throws is logged and the loop goes on.
// - Main thread only.
class Base {
public:
    engine::Ref<Stage> stage;
    engine::Ref<RoleBase> role;
    engine::Ref<Act::NavInputCtrler> nav;
    std::unique_ptr<Timer::FixableLoopTimer> timer;  // its loop calls OnLoop; none once ended
    std::unique_ptr<FSM::Base> fsm;                  // none once ended
    bool isSub = false;  // in a sub-state or waiting to return from one: phase changes are ignored

    Base();
    virtual ~Base();
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    // --- life ---
    // Keeps the three references, makes the loop timer (not running) and the machine (CreateFSM).
    Base& Init(const engine::Ref<Stage>& s, const engine::Ref<RoleBase>& r, const engine::Ref<Act::NavInputCtrler>& n);
    // Listen(true). Returns the AI.
    virtual Base& Start();
    // Ends the AI: the machine to All_Empty (the loop stops), the timer disposed, Listen(false), every time-out
    // the AI armed cleared, its unlock controller taken off the role, the references cleared. Once only.
    virtual void OnEnd();
    // True once OnEnd has run (or before Init).
    bool isEnded() const { return !timer; }
    // The current state's key; All_Empty once ended.
    FSM::State CurrentState() const;

    // --- the two levels ---
    // Clears isSub (and a pending delayed return) and switches to the main state of the current phase.
    void ReturnMainState();
    // Switches to state; on success (the state is registered) isSub is set.
    bool CallSubState(FSM::State state);
    // Leaves the sub level without switching: isSub cleared, a pending delayed return cancelled, so phase changes
    // reach the AI again (a role that stands up).
    void LeaveSubLevel();
    // Switches to All_Empty and calls ReturnMainState after delay seconds; isSub stays as it is meanwhile. A
    // second delayed return replaces the pending one.
    void DelayReturnMainState(float delay);
    bool isReturnPending() const { return returnTimer_ != -1; }

    // --- what the states arm, so the end can take it back ---
    // Timer::SetTimeOut, remembered until it runs or is cleared; cleared at the end.
    int SetTimeOut(std::function<void()> action, float seconds);
    // Clears a time-out made by SetTimeOut and sets id to -1; -1 is ignored.
    void ClearTimeOut(int& id);
    // Makes ctrler the role's unlock controller; the end takes it off again while it is still the role's.
    void SetUnlockCtrler(IUnlockCtrler* ctrler);

    // --- side hooks ---
    // Switches to the main state of phase.
    virtual void On_Phase_VC(Phase phase) = 0;
    // Builds and initialises the side's machine.
    virtual std::unique_ptr<FSM::Base> CreateFSM() = 0;
    // Subscribes (or removes) the phase, the role's isDead, isExit and status; the stage's End on subscription.
    virtual void Listen(bool isOn);
    virtual void On_role_status_VC(Status nv, Status ov) {}

    // One AI step: the current state's OnUpdate; a failure is logged and the loop goes on.
    void OnLoop();

protected:
    // What both sides' On_Phase_VC do: the machine to the phase's main state (Phase_GetKey, Phase_UnlockDoor,
    // Phase_Escape).
    void ChangeToPhaseState(Phase phase);
    // What both sides' CreateFSM do: a Machine, initialised with this AI.
    template <class Machine>
    std::unique_ptr<FSM::Base> MakeFSM() {
        auto machine = std::make_unique<Machine>();
        machine->Init(*this);
        return machine;
    }

private:
    void OnPhaseChange(const Phase& nv, const Phase& ov);
    void On_role_isDeadOrExit(const bool& nv, const bool& ov);
    void OnStatusChange(const Status& nv, const Status& ov);
    void On_Stage_End();

    // Ends what End left for later: the machine and the timer go once no step or handler of this AI runs.
    void Settle();

    std::shared_ptr<Role::Model> model_;  // the model subscribed to, kept so the end can unsubscribe
    std::vector<int> timeOuts_;           // armed by SetTimeOut, in arming order
    int returnTimer_ = -1;                // the pending delayed return
    IUnlockCtrler* unlockCtrler_ = nullptr;
    bool endListened_ = false;
    std::shared_ptr<Base*> self_;          // the stage's End handler and the time-outs reach the AI through it
    int busy_ = 0;                         // steps and handlers of this AI running now
    std::unique_ptr<FSM::Base> endedFsm_;  // kept past the end until busy_ is 0
    std::unique_ptr<Timer::FixableLoopTimer> endedTimer_;  // likewise
};

}  // namespace Orvane::PlayStage::Role::AI
