#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

namespace PhysicsEx {

// Passes each collider leaving a trigger volume of its object to the handlers in on.
// on is a plain event: append to share the relay, Clear and Add to replace what it held. A failing handler stops
// the raise (the physics world logs it).
class TriggerExit : public engine::Behaviour, public engine::PhysicsListener {
public:
    engine::Event<engine::Ref<engine::Collider>> on;

    void OnTriggerExit(const engine::Ref<engine::Collider>& other) override { on.Raise(other); }

    BOOST_DESCRIBE_CLASS(TriggerExit, (engine::Behaviour), (), (), ())
};

ENGINE_TYPE_NAME(TriggerExit, "PhysicsEx.TriggerExit")

}  // namespace PhysicsEx
