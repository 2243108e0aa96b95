#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box collider: size along the transform's axes, centred at center.
class BoxCollider : public Collider {
public:
    Vector3 center{};       // in the transform's space
    Vector3 size{1, 1, 1};  // full size in the transform's space, scaled with it

    ColliderShape Shape() const override;

    BOOST_DESCRIBE_CLASS(BoxCollider, (Collider), (center, size), (), ())
};
ENGINE_TYPE_NAME(BoxCollider, "Engine.BoxCollider")

}  // namespace engine
