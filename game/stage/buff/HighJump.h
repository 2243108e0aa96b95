#pragma once

#include "game/stage/buff/BuffBase.h"
#include "game/stage/buff/Tint.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage::Buff {

// Higher jumps for 10 s: the jump-speed multiplier + 0.5, tinted yellow. The argument is not read.
class HighJump : public Base {
public:
    static constexpr float kJumpMul = 0.5f;

    float cd() const override { return 10; }
    MulStartType mulStartType() const override { return MulStartType::ResetCD; }

    BOOST_DESCRIBE_CLASS(HighJump, (Base), (), (), ())

protected:
    void OnStart(const engine::Box& arg) override;
    void OnEnd(const engine::Box& arg) override;

private:
    Tint tint_;
};
ENGINE_TYPE_NAME(HighJump, "Orvane.PlayStage.Buff.HighJump")

}  // namespace Orvane::PlayStage::Buff
