/*
 * Ties a collider to the physics world that gave it its id: enabling adds it, disabling removes
 * it, and destruction makes the world forget it. Comparing serials keeps a collider that outlived
 * its world from reaching into a newer one.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    if (PhysicsWorld* world = PhysicsWorld::Find(); world != nullptr && id_ != 0 && world->Serial() == worldSerial_)
        world->Forget(*this);
}

engine::Bounds Collider::Bounds() const {
    if (!IsActiveAndEnabled()) return {};
    return Place(Shape(), GetTransform()).WorldBounds();
}

void Collider::ShapeChanged() {
    if (body_ == nullptr) return;
    if (PhysicsWorld* world = PhysicsWorld::Find(); world != nullptr && world->Serial() == worldSerial_)
        world->Placed(*this);
}

void Collider::OnEnable() { PhysicsWorld::Current().Add(*this); }

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find(); world != nullptr && world->Serial() == worldSerial_)
        world->Remove(*this);
}

}  // namespace engine
