/*
 * Holds four floats and works on them component by component, mostly inline and constexpr.
 * Operators take and return copies, and the compound forms assign the plain operator's result
 * back, so both round alike. magnitude, Distance and the equality test all go through
 * sqrMagnitude. The functions that need a guard against short vectors are defined out of line.
 * Boost.Describe and the fmt formatter at the end expose the same four components in the order x,
 * y, z, w.
 */
#pragma once

#include "engine/core/math/MathFormat.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <boost/describe.hpp>

#include <cmath>

namespace engine {

// A four-component float vector: homogeneous points, matrix rows and columns, packed shader values.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // w keeps its initialiser of 0, so a homogeneous point has to pass w = 1 explicitly.
    constexpr Vector4(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr Vector4(float x, float y) : x(x), y(y) {}
    // --- conversions (implicit both ways: missing components are 0 coming in and dropped going out) ---
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y) {}
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }

    // --- constants ---
    static const Vector4 zero, one, positiveInfinity, negativeInfinity;

    // --- properties ---
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // The squares overflow to infinity for components above about 1.8e19, though the length itself
    // would still fit a float.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Unit vector of the same direction; zero for vectors shorter than 1e-5 (never NaN).
    Vector4 normalized() const;
    void Normalize() { *this = normalized(); }
    void Scale(Vector4 s) {
        x *= s.x;
        y *= s.y;
        z *= s.z;
        w *= s.w;
    }

    // --- operators ---
    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    Vector4& operator+=(Vector4 b) { return *this = *this + b; }
    Vector4& operator-=(Vector4 b) { return *this = *this - b; }
    Vector4& operator*=(float d) { return *this = *this * d; }
    Vector4& operator/=(float d) { return *this = *this / d; }
    // Approximate: equal when the squared distance is below 1e-10 (a distance of 1e-5).
    friend constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < 1e-10f; }

    // --- statics ---
    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    // Clamping t keeps the result between a and b. From 2 to 6 with t = 1.5, this gives 6, while
    // LerpUnclamped goes on to 2 + 4 * 1.5 = 8.
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
    static Vector4 ClampMagnitude(Vector4 v, float maxLength);
    // The part of v along onNormal; zero when onNormal is zero.
    static Vector4 Project(Vector4 v, Vector4 onNormal);
    // Each component is chosen on its own, so the result may equal neither input: (1, 5, 0, 0) and
    // (3, 2, 0, 0) give (1, 2, 0, 0). A NaN makes the comparison false and picks b's component.
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
    }
};
// Reflection sees just the members listed here, so a new field has to be added to the list too.
BOOST_DESCRIBE_STRUCT(Vector4, (), (x, y, z, w))

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
// The constants are defined after the struct because a member of its own type cannot be constexpr
// while the type is incomplete.
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

}  // namespace engine

template <>
struct fmt::formatter<engine::Vector4> : engine::detail::ComponentFormatter {
    template <typename FormatContext>
    auto format(const engine::Vector4& v, FormatContext& ctx) const {
        return Write(ctx, "", {v.x, v.y, v.z, v.w});
    }
};
