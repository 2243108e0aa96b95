#pragma once

#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class Collider;

// The nearest hit of a ray or shape cast.
struct RaycastHit {
    Ref<Collider> collider{};
    Vector3 point{};     // world point of impact
    Vector3 normal{};    // unit surface normal at point, facing the caster
    float distance = 0;  // metres from the origin along the direction
};

}  // namespace engine
