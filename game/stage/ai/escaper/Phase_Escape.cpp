#include "game/stage/ai/escaper/Phase_Escape.h"

#include "game/stage/stage/Stage.h"

namespace Orvane::PlayStage::Role::AI::Escaper::States {

// NOTE: no stop radius: the exit is never "arrived at", the role is sent on until it touches it.
void Phase_Escape::Update_Main() {
    if (Stage* s = stage()) NavWith(s->exit.Get(), 0, 0);
}

}  // namespace Orvane::PlayStage::Role::AI::Escaper::States
