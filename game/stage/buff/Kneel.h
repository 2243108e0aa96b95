#pragma once

#include "game/stage/buff/MoveState.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage::Buff {

// A knocked-down hunter kneeling for 5 s: it cannot move, jump or attack, status Knocked; at the end it gets up
// with full HP. Re-applying it while on changes nothing. Blocks and ends the dash, the high jump and the disguise.
class Kneel : public MoveState {
public:
    static const TypeSet& Set();

    float cd() const override { return 5; }
    std::optional<TypeSet> block() const override { return Set(); }
    std::optional<TypeSet> exclude() const override { return Set(); }
    MulStartType mulStartType() const override { return MulStartType::None; }
    Role::AnimeState::MoveType moveType() const override { return Role::AnimeState::MoveType::Kneel; }
    float moveMul() const override { return -100; }

    BOOST_DESCRIBE_CLASS(Kneel, (MoveState), (), (), ())

protected:
    void OnStart(const engine::Box& arg) override;
    void OnEnd(const engine::Box& arg) override;
};
ENGINE_TYPE_NAME(Kneel, "Orvane.PlayStage.Buff.Kneel")

}  // namespace Orvane::PlayStage::Buff
