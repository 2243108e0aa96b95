#pragma once

#include "game/stage/buff/BuffBase.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage::Buff {

// A disguise for 30 s: a clone of the disguise template (the argument, a Ref<SceneObject>) on the body in place
// of the role's own skin. A new disguise while one is on ends the old one (its clone destroyed) and starts afresh.
class Dress : public Base {
public:
    engine::Ref<engine::SceneObject> skin;  // the disguise clone while on

    float cd() const override { return 30; }
    MulStartType mulStartType() const override { return MulStartType::Restart; }

    BOOST_DESCRIBE_CLASS(Dress, (Base), (), (), ())

protected:
    void OnStart(const engine::Box& arg) override;
    void OnEnd(const engine::Box& arg) override;
};
ENGINE_TYPE_NAME(Dress, "Orvane.PlayStage.Buff.Dress")

}  // namespace Orvane::PlayStage::Buff
