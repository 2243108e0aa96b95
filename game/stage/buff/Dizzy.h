#pragma once

#include "game/stage/buff/MoveState.h"
#include "game/stage/buff/Tint.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage::Buff {

// Dazed by a grenade for 10 s: slowed by half, no jumping, tinted red. The argument (the grenade's dizzy time) is not read.
// Blocks and ends the dash, the high jump and the disguise.
class Dizzy : public MoveState {
public:
    // The kinds it blocks and excludes.
    static const TypeSet& Set();

    float cd() const override { return 10; }
    std::optional<TypeSet> block() const override { return Set(); }
    std::optional<TypeSet> exclude() const override { return Set(); }
    Role::AnimeState::MoveType moveType() const override { return Role::AnimeState::MoveType::Walk; }
    float moveMul() const override { return -0.5f; }

    BOOST_DESCRIBE_CLASS(Dizzy, (MoveState), (), (), ())

protected:
    void OnStart(const engine::Box& arg) override;
    void OnEnd(const engine::Box& arg) override;

private:
    Tint tint_;
};
ENGINE_TYPE_NAME(Dizzy, "Orvane.PlayStage.Buff.Dizzy")

}  // namespace Orvane::PlayStage::Buff
