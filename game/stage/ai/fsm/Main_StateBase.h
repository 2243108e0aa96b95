#pragma once

#include "game/stage/ai/fsm/StateBase.h"
#include "engine/core/Ref.h"

namespace Orvane::PlayStage {
class EscapeDoor;
class KeyBox;
}  // namespace Orvane::PlayStage

namespace Orvane::PlayStage::Role::AI::FSM {

// A state of the main level: each step first asks whether a sub-state is called for and enters it; otherwise it
// does the state's own work.
// - The random choices draw from the shared generator, one draw per candidate looked at, and are bounded to
//   kChoicePasses passes over the stage's array.
class Main_StateBase : public StateBase {
public:
    static constexpr int kChoicePasses = 100;

    void OnUpdate() override;
    // The sub-state called for; Sub_Empty in this base.
    virtual FSM::State Update_CheckSubState() { return FSM::State::Sub_Empty; }
    // The state's own work; empty in this base.
    virtual void Update_Main() {}

    // An unfinished key box, each chosen with a draw above 0.66 per pass; none after kChoicePasses passes.
    engine::Ref<KeyBox> RandomLockedKeyBox() const;
    // A closed escape door, each chosen with a draw below 1/n (n doors) per pass; none after kChoicePasses.
    engine::Ref<EscapeDoor> RandomLockedEscapeDoor() const;
    // Any escape door, each chosen with a draw below 1/n per pass; after kChoicePasses passes the first door;
    // none without doors.
    engine::Ref<EscapeDoor> RandomEscapeDoor() const;
};

}  // namespace Orvane::PlayStage::Role::AI::FSM
