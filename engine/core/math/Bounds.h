#pragma once

#include "engine/core/math/Vector3.h"

#include <boost/describe.hpp>

namespace engine {

// An axis-aligned box in 3D: centre and half-size. Collider and renderer bounds, areas to roam in.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size along each axis, not negative for a proper box

    constexpr Bounds() = default;
    // NOTE: takes the full size, as the engine the game was designed on does; extents are half of it.
    constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size * 0.5f) {}

    // --- shape ---
    constexpr Vector3 size() const { return extents * 2.0f; }
    void size(Vector3 s) { extents = s * 0.5f; }
    constexpr Vector3 min() const { return center - extents; }
    void min(Vector3 m) { SetMinMax(m, max()); }
    constexpr Vector3 max() const { return center + extents; }
    void max(Vector3 m) { SetMinMax(min(), m); }
    void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // --- growing ---
    // Grows just enough to hold the point or the other box.
    void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    void Encapsulate(const Bounds& other);
    // Adds amount to the size on every axis (half of it on each side).
    void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
    void Expand(Vector3 amount) { extents += amount * 0.5f; }

    // --- queries (the faces belong to the box) ---
    bool Contains(Vector3 point) const;
    // True when the boxes share at least a point; touching faces count.
    bool Intersects(const Bounds& other) const;
    // The point of the box nearest to point: point itself when inside.
    Vector3 ClosestPoint(Vector3 point) const;
    // Squared distance from point to the box; 0 inside.
    float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }

    // Approximate, as the vectors are.
    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
};
BOOST_DESCRIBE_STRUCT(Bounds, (), (center, extents))

}  // namespace engine
