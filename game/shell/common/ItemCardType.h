#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Orvane::ItemCard {

// The kinds of item card. A member's name is also the last part of the full names of the kind's classes:
// "Orvane.Config.ItemCard.<name>", "Orvane.Model.ItemCard.<name>", "Orvane.PlayStage.ItemCard.<name>"; a card
// configuration's `type` holds it.
enum class Type : std::int32_t { Rushing = 0, Grenade = 1, RPG = 2, HighJump = 3, MedicalBox = 4, Drive = 5, Cube = 6 };
BOOST_DESCRIBE_ENUM(Type, Rushing, Grenade, RPG, HighJump, MedicalBox, Drive, Cube)

}  // namespace Orvane::ItemCard
