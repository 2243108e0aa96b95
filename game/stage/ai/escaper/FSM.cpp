/*
 * Supplies the escaper's own states as a table of factories. The table is built once and shared,
 * but the machine's Init calls the factories for each AI, so the state objects are not shared.
 */
#include "game/stage/ai/escaper/FSM.h"

#include "game/stage/ai/escaper/Phase_Escape.h"
#include "game/stage/ai/escaper/Phase_GetKey.h"
#include "game/stage/ai/escaper/Phase_UnlockDoor.h"
#include "game/stage/ai/escaper/Sub_Escape.h"

namespace Orvane::PlayStage::Role::AI::Escaper {

const FSM::Base::StateMap& _FSM::_ExStateDict() {
    static const StateMap map{
        {FSM::State::Phase_GetKey, &Make<States::Phase_GetKey>},
        {FSM::State::Phase_UnlockDoor, &Make<States::Phase_UnlockDoor>},
        {FSM::State::Phase_Escape, &Make<States::Phase_Escape>},
        {FSM::State::Sub_Escape, &Make<States::Sub_Escape>},
    };
    return map;
}

}  // namespace Orvane::PlayStage::Role::AI::Escaper
