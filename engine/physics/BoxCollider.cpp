/*
 * Describes the box from its unscaled fields; Place applies the scale.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

ColliderShape BoxCollider::Shape() const { return {.kind = ColliderShape::Kind::Box, .center = center, .size = size}; }

}  // namespace engine
