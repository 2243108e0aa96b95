#pragma once

#include "game/stage/buff/MoveState.h"
#include "game/stage/buff/Tint.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <boost/describe.hpp>

#include <memory>

namespace Orvane::Model::ItemCard {
class Rushing;
}

namespace Orvane::PlayStage::Buff {

// The dash of the Rushing card: faster by the card's speedMul for its duration, tinted cyan, with the dash effect
// on the body. The argument is the card model; without one the card kind's built-in numbers hold.
class Rushing : public MoveState {
public:
    static constexpr const char* FX_PATH = "Prefab/Stage/Fx/Buff_Rushing";

    std::shared_ptr<const Model::ItemCard::Rushing> model;  // the card of the current application
    engine::Ref<engine::SceneObject> fx;                    // made once, then shown and hidden

    float cd() const override;
    Role::AnimeState::MoveType moveType() const override { return Role::AnimeState::MoveType::Rush; }
    float moveMul() const override;

    BOOST_DESCRIBE_CLASS(Rushing, (MoveState), (), (), ())

protected:
    void OnStart(const engine::Box& arg) override;
    void OnEnd(const engine::Box& arg) override;

private:
    Tint tint_;
};
ENGINE_TYPE_NAME(Rushing, "Orvane.PlayStage.Buff.Rushing")

}  // namespace Orvane::PlayStage::Buff
