#pragma once

#include "game/shell/config/ConfigItemCard.h"

#include <cstdint>

// The kinds of item-card configuration, one per ItemCard::Type member, each with the fixed numbers of its kind.

namespace Orvane::Config::ItemCard {

// "1001": a burst of speed.
class Rushing : public Base {
public:
    float duration = 5;     // seconds
    float speedMul = 0.3f;  // added to the move-speed multiplier
};

// "1002": a thrown grenade that stuns.
class Grenade : public Base {
public:
    float dizzyTime = 3;  // seconds
    std::int32_t damage = 33;
};

// The base of the cards that fire bullets.
class Gun : public Base {};

// "1003": a rocket launcher.
class RPG : public Gun {
public:
    std::int32_t damage = 56;
    std::int32_t reloadTime = 3;  // seconds
};

// "1004": higher jumps.
class HighJump : public Base {
public:
    float duration = 5;  // seconds
    float speedMul = 3;
};

// "1005": heals its user.
class MedicalBox : public Base {
public:
    std::int32_t recovery = 100;  // HP
};

// "1006": a car to drive.
class Drive : public Base {
public:
    float duration = 16;  // seconds
    float speedMul = 1;
};

// "1007": a cube to hide in.
class Cube : public Base {
public:
    float duration = 5;  // seconds
};

}  // namespace Orvane::Config::ItemCard
