/*
 * Splits each step of a main state between a sub state and the main work, and offers random
 * choices of boxes and doors. The choices walk the stage's arrays, giving each candidate a chance
 * in turn, for up to kChoicePasses passes.
 */
#include "game/stage/ai/fsm/Main_StateBase.h"

#include "game/stage/ai/Base.h"
#include "game/stage/objects/EscapeDoor.h"
#include "game/stage/objects/KeyBox.h"
#include "game/stage/stage/Stage.h"
#include "engine/core/Random.h"

namespace Orvane::PlayStage::Role::AI::FSM {

void Main_StateBase::OnUpdate() {
    const FSM::State sub = Update_CheckSubState();
    // A step that calls a sub state does no main work.
    if (sub == FSM::State::Sub_Empty)
        Update_Main();
    else
        owner->CallSubState(sub);
}

engine::Ref<KeyBox> Main_StateBase::RandomLockedKeyBox() const {
    const Stage* s = stage();
    if (s == nullptr) return {};
    // Earlier boxes are favoured: with all unfinished, the first is taken with chance 0.34 and the
    // second with 0.66 * 0.34, about 0.22. An empty result can also mean that every draw missed.
    for (int pass = 0; pass < kChoicePasses; ++pass)
        for (const engine::Ref<KeyBox>& box : s->keyBoxes)
            if (box && !box->isFinish.Value() && engine::Random::Value() > 0.66f) return box;
    return {};
}

engine::Ref<EscapeDoor> Main_StateBase::RandomLockedEscapeDoor() const {
    const Stage* s = stage();
    if (s == nullptr || s->escapeDoors.empty()) return {};
    // Open doors count in the divisor too: with three doors, one of them closed, that one has a
    // chance of 1/3 per pass.
    const float chance = 1.0f / static_cast<float>(s->escapeDoors.size());
    for (int pass = 0; pass < kChoicePasses; ++pass)
        for (const engine::Ref<EscapeDoor>& door : s->escapeDoors)
            if (door && !door->isOpen.Value() && engine::Random::Value() < chance) return door;
    return {};
}

engine::Ref<EscapeDoor> Main_StateBase::RandomEscapeDoor() const {
    const Stage* s = stage();
    if (s == nullptr || s->escapeDoors.empty()) return {};
    const float chance = 1.0f / static_cast<float>(s->escapeDoors.size());
    for (int pass = 0; pass < kChoicePasses; ++pass)
        for (const engine::Ref<EscapeDoor>& door : s->escapeDoors)
            if (door && engine::Random::Value() < chance) return door;
    // Every draw missed (or no door is left): the first door, so the choice always ends.
    return s->escapeDoors.front();
}

}  // namespace Orvane::PlayStage::Role::AI::FSM
