#pragma once

#include "framework/app/physics/TriggerEnter.h"
#include "framework/app/physics/TriggerExit.h"
#include "framework/app/physics/TriggerStay.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace PhysicsEx {

// Routes any number of trigger relays to three overridable operations. At its start it takes the relays over:
// each listed relay's on is replaced by a list holding only this component's handler.
class Base : public engine::Behaviour {
public:
    std::vector<engine::Ref<TriggerEnter>> triggerEnters;
    std::vector<engine::Ref<TriggerStay>> triggerStays;
    std::vector<engine::Ref<TriggerExit>> triggerExits;

    virtual void OnAnyTriggerEnter(engine::Ref<engine::Collider> other) {}
    virtual void OnAnyTriggerStay(engine::Ref<engine::Collider> other) {}
    virtual void OnAnyTriggerExit(engine::Ref<engine::Collider> other) {}

    BOOST_DESCRIBE_CLASS(Base, (engine::Behaviour), (triggerEnters, triggerStays, triggerExits), (), ())

protected:
    // MissingObject for a listed relay that is none or destroyed (the relays before it are taken over already).
    void Start() override;
};

ENGINE_TYPE_NAME(Base, "PhysicsEx.Base")

}  // namespace PhysicsEx
