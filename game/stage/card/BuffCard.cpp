/*
 * Sets the buff with the boxed card model and judges success by the buff's state.
 */
#include "game/stage/card/BuffCard.h"

#include "game/stage/buff/BuffBase.h"
#include "game/stage/role/RoleBase.h"
#include "game/shell/model/ModelItemCard.h"
#include "engine/reflect/Box.h"

namespace Orvane::PlayStage::ItemCard {

bool SetCardBuff(RoleBase& role, Buff::Type kind, const std::shared_ptr<Orvane::Model::ItemCard::Base>& card) {
    Buff::Base* buff = role.SetBuff(kind, engine::Box(card));
    // SetBuff may hand back no buff, so the pointer is tested first.
    return buff != nullptr && buff->isOn.Value();
}

}  // namespace Orvane::PlayStage::ItemCard
