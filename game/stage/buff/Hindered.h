#pragma once

#include "game/stage/buff/MoveState.h"
#include "game/stage/buff/Tint.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage::Buff {

// What a trap and a grenade's daze do alike, for 10 s: slowed by half, no jumping, tinted red. The argument is not
// read. Blocks and ends the dash, the high jump and the disguise. The kinds derive from it and add their names.
class Hindered : public MoveState {
public:
    // The kinds it blocks and excludes.
    static const TypeSet& Set();

    float cd() const override { return 10; }
    std::optional<TypeSet> block() const override { return Set(); }
    std::optional<TypeSet> exclude() const override { return Set(); }
    Role::AnimeState::MoveType moveType() const override { return Role::AnimeState::MoveType::Walk; }
    float moveMul() const override { return -0.5f; }

    BOOST_DESCRIBE_CLASS(Hindered, (MoveState), (), (), ())

protected:
    void OnStart(const engine::Box& arg) override;
    void OnEnd(const engine::Box& arg) override;

private:
    Tint tint_;
};

}  // namespace Orvane::PlayStage::Buff
