#pragma once

#include "game/stage/buff/MoveState.h"
#include "engine/core/Ref.h"

#include <boost/describe.hpp>

#include <cstdint>

namespace Orvane::PlayStage::Buff {

// A knocked escaper dragged by a hunter (the argument, a Ref<RoleBase>) on a leash: it cannot move by itself,
// jump or attack, status BeDrag; at the end of every frame it is pulled to dstc units behind the dragger when it
// is farther. Blocks and ends every kind. Ended with the argument true (the hunter let go) it crawls again:
// CDCrawl inside a lock area, else Crawl; ended otherwise (a rescue, the role leaving play) it does not.
// - No dragger (none, destroyed, or not a role): no leash is registered; the role just lies there.
// - The leash is cleared when the buff ends and when the buff goes with its role.
class BeDrag : public MoveState {
public:
    engine::Ref<RoleBase> drager;
    float dstc = 1;           // the leash length, seat + 1
    float dstcSqr = 1.1f;     // dstc squared + 0.1
    std::int32_t timer = -1;  // the per-frame leash callback; -1 when none

    ~BeDrag() override;

    // The seat on the dragger's leash: 0 for the first dragged role.
    void SetIndex(std::int32_t index);

    std::optional<TypeSet> block() const override;
    std::optional<TypeSet> exclude() const override;
    MulStartType mulStartType() const override { return MulStartType::None; }
    Role::AnimeState::MoveType moveType() const override { return Role::AnimeState::MoveType::BeDrag; }
    float moveMul() const override { return -100; }

    BOOST_DESCRIBE_CLASS(BeDrag, (MoveState), (), (), ())

protected:
    void OnStart(const engine::Box& arg) override;
    void OnEnd(const engine::Box& arg) override;

private:
    void OnUpdate();
    void ClearLeash();
};
ENGINE_TYPE_NAME(BeDrag, "Orvane.PlayStage.Buff.BeDrag")

}  // namespace Orvane::PlayStage::Buff
