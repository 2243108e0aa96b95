/*
 * Turns a collider's local shape and its transform into world-space measures, and those into an
 * axis-aligned box. Place settles scale, rotation and minimum sizes; WorldBounds works from the
 * placed values alone, so the two must agree on what each kind fills in.
 */
#include "engine/physics/ColliderShape.h"

#include "engine/core/Transform.h"
#include "engine/physics/CollisionMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A mirrored scale of -2 counts as 2. NaN and infinity become 0, which Place raises to
// kMinShapeExtent for radii and half extents.
float Size(float v) { return std::isfinite(v) ? std::abs(v) : 0.0f; }
Vector3 Size(Vector3 v) { return {Size(v.x), Size(v.y), Size(v.z)}; }
float AxisValue(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
Vector3 Axis(int axis) { return axis == 0 ? Vector3::right : axis == 1 ? Vector3::up : Vector3::forward; }

// Half-size of the world box around a box of half-size h turned by r: the absolute rotation matrix times h.
Vector3 TurnedExtents(Quaternion r, Vector3 h) {
    // Example: h = (2, 1, 1) turned 45 degrees about y gives 0.707 * (2 + 1) = 2.12 along x and z,
    // and 1 along y.
    Vector3 x = r * Vector3{h.x, 0, 0}, y = r * Vector3{0, h.y, 0}, z = r * Vector3{0, 0, h.z};
    return {std::abs(x.x) + std::abs(y.x) + std::abs(z.x), std::abs(x.y) + std::abs(y.y) + std::abs(z.y),
            std::abs(x.z) + std::abs(y.z) + std::abs(z.z)};
}

}  // namespace

PlacedShape Place(const ColliderShape& shape, const Transform& transform) {
    PlacedShape placed;
    placed.kind = shape.kind;
    const Vector3 scale = Size(transform.LossyScale());
    placed.rotation = transform.Rotation();
    placed.position = transform.TransformPoint(shape.center);
    switch (shape.kind) {
        case ColliderShape::Kind::None: break;
        case ColliderShape::Kind::Box:
            placed.halfExtents = Vector3::Max(Vector3::Scale(Size(shape.size), scale) * 0.5f,
                                              {kMinShapeExtent, kMinShapeExtent, kMinShapeExtent});
            break;
        case ColliderShape::Kind::Sphere:
            // Stays round under uneven scale: radius 0.5 at scale (1, 3, 2) becomes 1.5.
            placed.radius = std::max(Size(shape.radius) * std::max({scale.x, scale.y, scale.z}), kMinShapeExtent);
            break;
        case ColliderShape::Kind::Capsule: {
            int axis = shape.upright ? 1 : std::clamp(shape.direction, 0, 2);
            float across = axis == 0   ? std::max(scale.y, scale.z)
                           : axis == 1 ? std::max(scale.x, scale.z)
                                       : std::max(scale.x, scale.y);
            placed.direction = axis;
            placed.radius = std::max(Size(shape.radius) * across, kMinShapeExtent);
            // Half the scaled height less one cap: height 2 with radius 0.5 leaves 0.5, while
            // height 0.8 would give -0.1 and is cut to 0, a sphere.
            placed.halfSegment = std::max(0.0f, Size(shape.height) * AxisValue(scale, axis) * 0.5f - placed.radius);
            // Only the capsule's own turn is dropped: its centre was placed with the full
            // transform above.
            if (shape.upright) placed.rotation = Quaternion::identity;
            break;
        }
        case ColliderShape::Kind::Mesh:
            placed.position = transform.Position();
            placed.meshScale = Vector3::Max(scale, {kMinShapeExtent, kMinShapeExtent, kMinShapeExtent});
            placed.mesh = shape.mesh.get();
            // Turning an empty mesh into None is what lets WorldBounds use the mesh pointer
            // unchecked.
            if (placed.mesh == nullptr || placed.mesh->TriangleCount() == 0) placed.kind = ColliderShape::Kind::None;
            break;
    }
    return placed;
}

Bounds PlacedShape::WorldBounds() const {
    switch (kind) {
        case ColliderShape::Kind::None: return Bounds(position, Vector3::zero);
        case ColliderShape::Kind::Box: return Bounds(position, TurnedExtents(rotation, halfExtents) * 2.0f);
        case ColliderShape::Kind::Sphere: return Bounds(position, Vector3::one * (2.0f * radius));
        case ColliderShape::Kind::Capsule: {
            // The box of the segment grown by the radius: halfSegment 0.5 and radius 0.5 lying
            // along x give extents (1, 0.5, 0.5).
            Vector3 half = rotation * (Axis(direction) * halfSegment);
            Vector3 extents{std::abs(half.x) + radius, std::abs(half.y) + radius, std::abs(half.z) + radius};
            return Bounds(position, extents * 2.0f);
        }
        case ColliderShape::Kind::Mesh: {
            const Bounds& local = mesh->LocalBounds();
            // A mesh's box need not be centred on its origin, so the centre is scaled and turned
            // too.
            Vector3 center = position + rotation * Vector3::Scale(local.center, meshScale);
            return Bounds(center, TurnedExtents(rotation, Vector3::Scale(local.extents, meshScale)) * 2.0f);
        }
    }
    return Bounds(position, Vector3::zero);
}

}  // namespace engine
