#pragma once

#include "engine/core/math/Bounds.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

#include <cstdint>
#include <memory>

namespace engine {

class CollisionMesh;
class Transform;

// The volume a collider stands for, as its fields give it, in the space of its transform. Colliders describe
// themselves with it; the physics world and Collider::Bounds place it in the world with Place.
struct ColliderShape {
    enum class Kind : std::uint8_t { None, Box, Sphere, Capsule, Mesh };

    Kind kind = Kind::None;  // None takes no part (a mesh collider without triangles)
    Vector3 center{};        // box, sphere, capsule: offset from the transform's origin
    Vector3 size{};          // box: full size along each axis
    float radius = 0;        // sphere, capsule
    float height = 0;        // capsule: end to end, caps included
    int direction = 1;       // capsule: axis 0 (x), 1 (y) or 2 (z)
    bool upright = false;    // capsule along the world's y whatever the rotation (character controllers)
    std::shared_ptr<const CollisionMesh> mesh{};

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

// A ColliderShape in world units: scaled by the transform's lossy scale (absolute values), placed and turned.
struct PlacedShape {
    ColliderShape::Kind kind = ColliderShape::Kind::None;
    Vector3 position{};          // world centre (the mesh's origin for a mesh)
    Quaternion rotation{};       // identity for an upright capsule
    Vector3 halfExtents{};       // box
    float radius = 0;            // sphere, capsule
    float halfSegment = 0;       // capsule: half the distance between the centres of its caps
    int direction = 1;           // capsule axis
    Vector3 meshScale{1, 1, 1};  // mesh
    const CollisionMesh* mesh = nullptr;

    // The world box around the shape (for a mesh, around its turned and scaled local box).
    Bounds WorldBounds() const;
};

// Smallest size the world gives a shape, metres: a zero-sized box (an obstacle growing from nothing) still has a
// well-defined surface.
inline constexpr float kMinShapeExtent = 1e-4f;

// shape placed by transform. Negative or non-finite sizes count as zero.
PlacedShape Place(const ColliderShape& shape, const Transform& transform);

}  // namespace engine
