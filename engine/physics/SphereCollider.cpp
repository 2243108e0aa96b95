/*
 * Builds the sphere's shape from its current fields on each call, unscaled.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

ColliderShape SphereCollider::Shape() const {
    return {.kind = ColliderShape::Kind::Sphere, .center = center, .radius = radius};
}

}  // namespace engine
