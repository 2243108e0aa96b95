#pragma once

#include "engine/core/math/MathFormat.h"
#include "engine/core/math/Vector3.h"

#include <boost/describe.hpp>

namespace engine {

// A rotation as a unit quaternion (x, y, z vector part, w scalar part), angles in degrees.
// Left-handed: a positive angle about an axis turns clockwise seen from the axis's tip, so
// AngleAxis(90, up) * forward is right and Euler(90, 0, 0) * forward is down.
// NOTE: a default-constructed Quaternion is the identity, not (0, 0, 0, 0), so a record left out of a template
// or a field not yet set is a valid rotation.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion identity;

    // --- properties ---
    // Euler angles in degrees, each in [0, 360), such that Euler(eulerAngles()) is this rotation. At pitch
    // +-90 (gimbal lock) the roll is folded into the yaw and z is 0.
    Vector3 eulerAngles() const;
    // Unit length; the identity for a (nearly) zero quaternion.
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }

    // --- construction ---
    // Rotates z degrees about z, then x about x, then y about y (all about the fixed world axes).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // angle degrees about axis (normalised here); the identity for a zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // Turns forward (z) onto forward and up (y) as close to upwards as it can. The identity for a zero forward;
    // when upwards is zero or parallel to forward, the shortest turn from z onto forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up);
    // The shortest turn from one direction onto the other; the identity when either is zero.
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);

    // --- interpolation ---
    // Spherical, t clamped to 0..1, along the shorter arc.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised component blend, t clamped; cheaper than Slerp and not of constant speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // from turned towards to by at most maxDegreesDelta (a negative delta turns away), never past it.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // --- relations ---
    // Angle in degrees (0..180) of the turn between the two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The opposite rotation; the identity for a zero quaternion.
    static Quaternion Inverse(Quaternion q);

    // --- operators ---
    // lhs after rhs: (lhs * rhs) * v == lhs * (rhs * v).
    friend constexpr Quaternion operator*(Quaternion lhs, Quaternion rhs) {
        return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
                lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
                lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
                lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
    }
    // point rotated by rotation (taken as unit length).
    friend constexpr Vector3 operator*(Quaternion rotation, Vector3 point) {
        // v' = v + 2w (q x v) + 2 q x (q x v), with q the vector part.
        Vector3 q{rotation.x, rotation.y, rotation.z};
        Vector3 t = Vector3::Cross(q, point) * 2.0f;
        return point + t * rotation.w + Vector3::Cross(q, t);
    }
    // Approximate: equal when the dot product exceeds 1 - 1e-6. A quaternion and its negation are the same
    // rotation but do not compare equal, as in the engine the game was designed on.
    friend constexpr bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - 1e-6f; }
};
BOOST_DESCRIBE_STRUCT(Quaternion, (), (x, y, z, w))

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

namespace detail {
// The rotation whose matrix has these orthonormal columns (images of x, y and z); shared with Matrix4x4.
Quaternion QuaternionFromBasis(Vector3 right, Vector3 up, Vector3 forward);
}  // namespace detail

}  // namespace engine

template <>
struct fmt::formatter<engine::Quaternion> : engine::detail::ComponentFormatter {
    template <typename FormatContext>
    auto format(const engine::Quaternion& q, FormatContext& ctx) const {
        return Write(ctx, "", {q.x, q.y, q.z, q.w});
    }
};
