#pragma once

#include "game/stage/buff/BuffType.h"

#include <memory>

namespace Orvane::Model::ItemCard {
class Base;
}

namespace Orvane::PlayStage {
class RoleBase;
}

namespace Orvane::PlayStage::ItemCard {

// The use of a card that is a buff on its holder: the buff of kind is set with the card model as its argument;
// true when the buff is on afterwards (false when the buff rules refuse it).
bool SetCardBuff(RoleBase& role, Buff::Type kind, const std::shared_ptr<Orvane::Model::ItemCard::Base>& card);

}  // namespace Orvane::PlayStage::ItemCard
