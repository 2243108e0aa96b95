#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

namespace engine {

class Collider;
struct ControllerColliderHit;

// Callbacks of the physics world for a behaviour that wants them: derive from Behaviour and from this.
//   class Door : public Behaviour, public PhysicsListener {
//       void OnTriggerEnter(const Ref<Collider>& other) override { ... }
//   };
// - Trigger and collision notifications are collected during the fixed step and delivered right after it, to
//   every enabled behaviour on the object of each collider of the pair, each with the other collider.
// - OnControllerColliderHit comes from CharacterController::Move, to the controller's object, after the move.
// - other may read none in an exit: the collider was destroyed since the step that saw it. Test it before use.
// - A callback that throws is logged and the next one runs.
class PhysicsListener {
public:
    virtual ~PhysicsListener() = default;

    // --- triggers: one of the pair is a trigger ---
    virtual void OnTriggerEnter(const Ref<Collider>& other) {}
    virtual void OnTriggerStay(const Ref<Collider>& other) {}  // each fixed step while they overlap
    virtual void OnTriggerExit(const Ref<Collider>& other) {}

    // --- collisions: a character controller touching a solid collider (another controller included) ---
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}

    // --- character controllers ---
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) {}
};

}  // namespace engine
