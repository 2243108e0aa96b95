#pragma once

#include "game/stage/buff/BuffType.h"
#include "game/stage/objects/ItemDropable.h"
#include "game/stage/objects/RoleAreaTrigger.h"
#include "game/shell/model/ModelItemCard.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <array>
#include <memory>
#include <string_view>

namespace Orvane::PlayStage::Mono {

// The medical box of the MedicalBox card: where it lands, every role of the thrower's side in its area (the
// thrower too) gains the card's recovery, which also revives a knocked-down team-mate, and is freed of the
// buffs of CuredBuffs; the other side is untouched.
// - Numbers are the card's as it lands; without a card model the landing logs an error and heals nobody.
class MedicalBox : public ItemDropable {
public:
    static constexpr std::array<Buff::Type, 2> CuredBuffs{Buff::Type::Traped, Buff::Type::Dizzy};  // in this order

    engine::Ref<RoleAreaTrigger> effectPfb;
    std::shared_ptr<Model::ItemCard::MedicalBox> model;  // set by the card before the throw

    std::string_view ClassName() const override { return "MedicalBox"; }
    void OnDropEnd() override;

    BOOST_DESCRIBE_CLASS(MedicalBox, (ItemDropable), (effectPfb), (), ())
};
ENGINE_TYPE_NAME(MedicalBox, "Orvane.PlayStage.Mono.MedicalBox")

}  // namespace Orvane::PlayStage::Mono
