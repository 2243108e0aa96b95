#pragma once

#include "game/stage/buff/BuffBase.h"

#include <boost/describe.hpp>

#include <cstdint>

namespace Orvane::PlayStage::Buff {

// A small heal over time, stackable: every 0.2 s the role gets 10 + 10 x multipleLv HP while it is on. Nothing in
// the stage applies it. The interval is cleared when it ends and when the buff goes with its role.
class MiniCure : public Base {
public:
    static constexpr float kInterval = 0.2f;  // seconds between heals

    std::int32_t timer = -1;  // the heal interval; -1 when none

    ~MiniCure() override;

    MulStartType mulStartType() const override { return MulStartType::Multiple; }

    BOOST_DESCRIBE_CLASS(MiniCure, (Base), (), (), ())

protected:
    void OnStart(const engine::Box& arg) override;
    void OnEnd(const engine::Box& arg) override;

private:
    void OnCure();
    void ClearInterval();
};
ENGINE_TYPE_NAME(MiniCure, "Orvane.PlayStage.Buff.MiniCure")

}  // namespace Orvane::PlayStage::Buff
