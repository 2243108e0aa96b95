#pragma once

#include "game/stage/buff/MoveState.h"

#include <boost/describe.hpp>

#include <memory>

namespace Orvane::Model::ItemCard {
class Drive;
}

namespace Orvane::PlayStage::Buff {

// Driving the car of the Drive card (the argument, the card model) for its duration: faster by the card's
// speedMul, no jumping or attacking, the car shown in place of the skin; at the end the passengers get off and
// the car goes. Blocks and ends the dash, the high jump and the disguise. Without a card model the card kind's
// built-in numbers hold.
class Drive : public MoveState {
public:
    static const TypeSet& Set();

    std::shared_ptr<const Model::ItemCard::Drive> model;  // the card of the current application

    float cd() const override;
    std::optional<TypeSet> block() const override { return Set(); }
    std::optional<TypeSet> exclude() const override { return Set(); }
    Role::AnimeState::MoveType moveType() const override { return Role::AnimeState::MoveType::Rush; }
    float moveMul() const override;

    BOOST_DESCRIBE_CLASS(Drive, (MoveState), (), (), ())

protected:
    void OnStart(const engine::Box& arg) override;
    void OnEnd(const engine::Box& arg) override;
};
ENGINE_TYPE_NAME(Drive, "Orvane.PlayStage.Buff.Drive")

}  // namespace Orvane::PlayStage::Buff
