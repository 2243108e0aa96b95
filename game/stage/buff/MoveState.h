#pragma once

#include "game/stage/buff/BuffBase.h"
#include "game/stage/role/AnimeState.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage::Buff {

// A buff that plays a movement animation and changes the role's move speed while it is on: its moveMul is added
// to the move-speed multiplier at the start and taken back at the end, so several such buffs add up.
// A repeated application restarts its duration (ResetCD) without applying the speed twice.
class MoveState : public Base {
public:
    virtual Role::AnimeState::MoveType moveType() const = 0;
    virtual float moveMul() const = 0;
    MulStartType mulStartType() const override { return MulStartType::ResetCD; }

    BOOST_DESCRIBE_CLASS(MoveState, (Base), (), (), ())

protected:
    void OnStart(const engine::Box& arg) override;
    void OnEnd(const engine::Box& arg) override;
};
ENGINE_TYPE_NAME(MoveState, "Orvane.PlayStage.Buff.MoveState")

}  // namespace Orvane::PlayStage::Buff
