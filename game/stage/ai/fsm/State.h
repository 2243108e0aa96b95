#pragma once

#include <boost/describe/enum.hpp>

namespace Orvane::PlayStage::Role::AI::FSM {

// The key of every AI state: the main level (the idle and wandering states, one state per phase) and the sub
// level (short reactions to nearby roles).
enum class State {
    All_Empty = 0,         // idle: before the first phase, after the end, during a delayed return
    All_RandomMove = 1,    // wandering in a slowly turning random direction
    Phase_GetKey = 2,      // main state of phase GetKey
    Phase_UnlockDoor = 3,  // main state of phase UnlockDoor
    Phase_Escape = 4,      // main state of phase Escape
    Sub_Empty = 5,         // never registered: the answer of a sub-state check that calls for none
    Sub_Attake = 6,        // never registered or used
    Sub_Escape = 7,        // escaper flees from a hunter
    Sub_Hunt = 8,          // hunter chases a standing escaper
    Sub_Catch = 9,         // hunter goes to a knocked escaper
    Sub_Drag = 10,         // hunter drags a caught escaper to a lock area
};
BOOST_DESCRIBE_ENUM(State, All_Empty, All_RandomMove, Phase_GetKey, Phase_UnlockDoor, Phase_Escape, Sub_Empty,
                    Sub_Attake, Sub_Escape, Sub_Hunt, Sub_Catch, Sub_Drag)

}  // namespace Orvane::PlayStage::Role::AI::FSM
