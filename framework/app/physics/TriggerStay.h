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

// Passes each report of a collider staying in a trigger volume of its object to the handlers in on.
// on is a plain event: append to share the relay, Clear and Add to replace what it held. A failing handler stops
// the raise (the physics world logs it).
class TriggerStay : public engine::Behaviour, public engine::PhysicsListener {
public:
    engine::Event<engine::Ref<engine::Collider>> on;

    void OnTriggerStay(const engine::Ref<engine::Collider>& other) override { on.Raise(other); }

    BOOST_DESCRIBE_CLASS(TriggerStay, (engine::Behaviour), (), (), ())
};

ENGINE_TYPE_NAME(TriggerStay, "PhysicsEx.TriggerStay")

}  // namespace PhysicsEx
