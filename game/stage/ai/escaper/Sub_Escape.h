#pragma once

#include "game/stage/ai/fsm/Sub_StateBase.h"
#include "game/shell/common/ItemCardType.h"
#include "engine/core/math/Vector3.h"

#include <array>
#include <memory>
#include <vector>

namespace Orvane::PlayStage::ItemCard {
class Base;
}

namespace Orvane::PlayStage::Role::AI::Escaper::States {

// Fleeing from the hunter in the context's targetRole: every step a leg of MaxNavRange straight away from it,
// moved by up to kScatter; now and then a jump, a dodge (fleeing as if the hunter stood to one side) or a random
// usable card. Once the hunter is more than kResumeRange away, the state hands back to the phase's main state
// after 1 to 3 s.
// - The three chances are drawn at every step, in the order jump, dodge, card, before the distance test.
// - A leg's end is snapped to the navigation mesh; when that fails, up to kRetries legs in random directions are
//   tried; when every one fails the role stays on its previous path.
class Sub_Escape : public FSM::Sub_StateBase {
public:
    static constexpr float kRefreshRate = 0.25f;
    static constexpr float kResumeRange = 5;    // the hunter farther than this: the flight ends
    static constexpr float kScatter = 5;        // radius of the random offset of a leg's end
    static constexpr float kChance = 5;         // per cent, for each of the jump, the dodge and the card
    static constexpr float kDodgeAngle = 120;   // degrees, the dodge's largest turn ...
    static constexpr float kDodgeSplit = 0.8f;  // ... and the share of it that is the smallest
    static constexpr float kSampleRange = 1;    // a leg's end is snapped to the mesh within this
    static constexpr int kRetries = 11;
    static constexpr float kMinReturnDelay = 1, kMaxReturnDelay = 3;  // seconds
    // The kinds of card used while fleeing, in this order.
    static constexpr std::array<Orvane::ItemCard::Type, 3> usableCards{
        Orvane::ItemCard::Type::Cube, Orvane::ItemCard::Type::Rushing, Orvane::ItemCard::Type::MedicalBox};

    // The role's cards of the usable kinds, in the order of usableCards; taken at the state's first start.
    std::vector<std::shared_ptr<ItemCard::Base>> cards;

    float createNewRefreshRate() override { return kRefreshRate; }
    void OnStart() override;
    void OnUpdate() override;

private:
    // The flight's leg from pf away from pt: the point found on the mesh, if any.
    bool FindLeg(engine::Vector3 pf, engine::Vector3 pt, engine::Vector3& found) const;

    bool cardsTaken_ = false;
};

}  // namespace Orvane::PlayStage::Role::AI::Escaper::States
