#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule collider: a cylinder with a half sphere at each end, along one axis of the transform.
class CapsuleCollider : public Collider {
public:
    Vector3 center{};     // in the transform's space
    float radius = 0.5f;  // scaled by the larger of the two scales across the axis
    float height = 2.0f;  // end to end, caps included; a height below twice the radius makes a sphere
    int direction = 1;    // axis: 0 x, 1 y, 2 z (others count as the nearest of these)

    ColliderShape Shape() const override;

    BOOST_DESCRIBE_CLASS(CapsuleCollider, (Collider), (center, radius, height, direction), (), ())
};
ENGINE_TYPE_NAME(CapsuleCollider, "Engine.CapsuleCollider")

}  // namespace engine
