#pragma once

#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class Collider;

// One side's view of a character controller touching a solid collider, for OnCollisionEnter / Stay / Exit.
// "Touching" means within the controller's contact offset (about one and a half skin widths), since a controller
// keeps its skin width off what it stands on.
struct Collision {
    Ref<Collider> collider{};      // the other collider
    Ref<Collider> thisCollider{};  // the collider of the object that gets the notification
    Vector3 point{};               // world point on the surface the controller touches; the latest known for an exit
    Vector3 normal{};              // unit, pointing from the other collider towards this one
    float separation = 0;          // metres between the two surfaces; negative while they overlap
};

}  // namespace engine
