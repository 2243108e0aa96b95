#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/math/Bounds.h"
#include "engine/physics/ColliderShape.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <cstdint>

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct Body;
}

// A volume of an object in the physics world of its engine: solid (it blocks character controllers) or a trigger
// (it reports what overlaps it).
// - Takes part while it is enabled and its object is active in the hierarchy; it follows its transform at every
//   fixed step, query and controller move, so placing an object anywhere just moves its colliders there.
// - Disabling it, deactivating or destroying its object leaves its overlaps: the next fixed step reports the exits.
// - Which colliders meet at all is up to the world's rules (see PhysicsWorld); two colliders of one object never do.
// - Fields may be changed at any time; the world rebuilds the shape when they differ from what it was built from,
//   at the next fixed step (or SyncTransforms), or at the next query or move once its transform has changed.
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger = false;  // reports overlaps instead of blocking; character controllers are always solid

    // The box around the collider in world space; empty (centre and size zero) while it takes no part.
    engine::Bounds Bounds() const;
    // The shape this collider's fields describe, in its transform's space.
    virtual ColliderShape Shape() const = 0;
    // Solid or trigger as the world treats it.
    bool IsTriggerVolume() const { return isTrigger && !IsController(); }
    virtual bool IsController() const { return false; }

    BOOST_DESCRIBE_CLASS(Collider, (Behaviour), (isTrigger), (), ())

protected:
    Collider() = default;

    // The body of this collider while it takes part; null otherwise.
    physics_detail::Body* Body() const { return body_; }
    // Setters of the shape call it: the world takes the new shape up at once.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    void OnEnable() final;
    void OnDisable() final;

    physics_detail::Body* body_ = nullptr;  // owned by the world, cleared when the world lets go of it
    std::uint32_t id_ = 0;                  // the world's id, 0 before the world first sees it; never reused
    std::uint64_t worldSerial_ = 0;         // the world that gave id_ (worlds go with their engines)
};
ENGINE_TYPE_NAME(Collider, "Engine.Collider")

}  // namespace engine
