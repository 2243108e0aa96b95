/*
 * Ties the key of each hunter state to the function that makes it.
 */
#include "game/stage/ai/hunter/FSM.h"

#include "game/stage/ai/hunter/states/Phase_Escape.h"
#include "game/stage/ai/hunter/states/Phase_GetKey.h"
#include "game/stage/ai/hunter/states/Phase_UnlockDoor.h"
#include "game/stage/ai/hunter/states/Sub_Catch.h"
#include "game/stage/ai/hunter/states/Sub_Drag.h"
#include "game/stage/ai/hunter/states/Sub_Hunt.h"

namespace Orvane::PlayStage::Role::AI::Hunter {

const FSM::Base::StateMap& _FSM::_ExStateDict() {
    // Built on the first call and shared by all hunters' machines, so it must hold nothing that
    // belongs to one hunter. ExStateDict hands out its address, which the static storage keeps
    // valid.
    static const StateMap map{
        {FSM::State::Phase_GetKey, &Make<States::Phase_GetKey>},
        {FSM::State::Phase_UnlockDoor, &Make<States::Phase_UnlockDoor>},
        {FSM::State::Phase_Escape, &Make<States::Phase_Escape>},
        {FSM::State::Sub_Hunt, &Make<States::Sub_Hunt>},
        {FSM::State::Sub_Catch, &Make<States::Sub_Catch>},
        {FSM::State::Sub_Drag, &Make<States::Sub_Drag>},
    };
    return map;
}

}  // namespace Orvane::PlayStage::Role::AI::Hunter
