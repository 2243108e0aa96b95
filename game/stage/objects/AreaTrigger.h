#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <functional>

namespace Orvane {

// A trigger volume with a fluent set-up, timed switch-off and timed removal: tells onEnter of every collider that
// enters it.
// - Setters return the trigger itself, so a spawn is one chain ending in an action.
// - Its pending switch-off and removal are cleared when it is destroyed; they act only on this trigger.
class AreaTrigger : public engine::Behaviour, public engine::PhysicsListener {
public:
    using EnterAction = std::function<void(const engine::Ref<engine::Collider>&)>;

    engine::Ref<engine::Collider> cld;  // the trigger collider, set on the template

    // Moves the object to the world position.
    AreaTrigger& SetPos(engine::Vector3 pos);
    AreaTrigger& SetOnEnter(EnterAction onEnter);
    // Switches cld off after time seconds of scaled time. A time of 0 or less switches it off right after the
    // next physics step, so the area meets what overlaps it in exactly one step.
    AreaTrigger& SetTriggerOff(float time);
    // Removes the trigger's object after time seconds of scaled time.
    AreaTrigger& SetDestory(float time);
    // Removes the trigger's object (at the end of the frame).
    void Destroy();

    BOOST_DESCRIBE_CLASS(AreaTrigger, (engine::Behaviour), (cld), (), ())

protected:
    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override;
    void OnDestroy() override;
    // The class tag of the log lines.
    virtual const char* LogTag() const { return "[AreaTrigger]"; }
    void LogEnter(const engine::Ref<engine::Collider>& other) const;

    EnterAction onEnter;

private:
    int offTimer_ = -1;
    int destroyTimer_ = -1;
};
ENGINE_TYPE_NAME(AreaTrigger, "Orvane.AreaTrigger")

}  // namespace Orvane
