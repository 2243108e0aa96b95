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

// Passes the record of each collision going on of its object to the handlers in on.
// on is a plain event: append to share the relay, Clear and Add to replace what it held. A failing handler stops
// the raise (the physics world logs it).
class CollisionStay : public engine::Behaviour, public engine::PhysicsListener {
public:
    engine::Event<const engine::Collision&> on;

    void OnCollisionStay(const engine::Collision& collision) override { on.Raise(collision); }

    BOOST_DESCRIBE_CLASS(CollisionStay, (engine::Behaviour), (), (), ())
};

ENGINE_TYPE_NAME(CollisionStay, "PhysicsEx.CollisionStay")

}  // namespace PhysicsEx
