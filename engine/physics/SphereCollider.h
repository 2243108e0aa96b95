#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere collider; under an uneven scale it stays a sphere, of the largest scaled radius.
class SphereCollider : public Collider {
public:
    Vector3 center{};     // in the transform's space
    float radius = 0.5f;  // in the transform's space

    ColliderShape Shape() const override;

    BOOST_DESCRIBE_CLASS(SphereCollider, (Collider), (center, radius), (), ())
};
ENGINE_TYPE_NAME(SphereCollider, "Engine.SphereCollider")

}  // namespace engine
