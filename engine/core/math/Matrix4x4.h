#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

#include <boost/describe.hpp>

#include <array>

namespace engine {

// A 4x4 float matrix for column vectors (M * v), stored column by column: mRC is row R, column C, and the
// translation of an affine matrix is column 3 (m03, m13, m23).
// NOTE: a default-constructed matrix is the identity, so a cached transform starts out valid.
struct Matrix4x4 {
    float m00 = 1.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;  // column 0
    float m01 = 0.0f, m11 = 1.0f, m21 = 0.0f, m31 = 0.0f;  // column 1
    float m02 = 0.0f, m12 = 0.0f, m22 = 1.0f, m32 = 0.0f;  // column 2
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 1.0f;  // column 3

    constexpr Matrix4x4() = default;
    // From four columns.
    Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3);

    static const Matrix4x4 identity, zero;

    // --- element access (row, col each 0..3; IndexOutOfRange otherwise) ---
    float operator()(int row, int col) const;
    float& operator()(int row, int col);
    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, Vector4 column);
    void SetRow(int index, Vector4 row);
    // The 16 floats in column order, as OpenGL takes them (transpose false).
    std::array<float, 16> Elements() const;

    // --- properties ---
    // The inverse; the zero matrix when this one has none (determinant 0 or not finite).
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    // Of a TRS matrix: the translation, the rotation, and the scale along the rotated axes. A mirrored matrix
    // (negative determinant) reports a negative x scale, so TRS(GetPosition(), rotation(), lossyScale())
    // rebuilds it.
    Vector3 GetPosition() const { return {m03, m13, m23}; }
    Quaternion rotation() const;
    Vector3 lossyScale() const;

    // --- transforming ---
    // Full projective transform of a point, divided by the resulting w (as a projection needs).
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform of a point: rotation, scale and translation; the bottom row is ignored.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Direction transform: rotation and scale, no translation.
    Vector3 MultiplyVector(Vector3 vector) const;

    friend Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs);
    friend Vector4 operator*(const Matrix4x4& lhs, Vector4 vector);
    // Approximate: every column equal as Vector4s are.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);

    // --- construction ---
    // Scales, then rotates, then translates.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 position);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    // NOTE: the projections take view space as the world does (left-handed, looking along +z), so a camera's
    // view matrix is simply the inverse of its TRS. They map into OpenGL's clip space: depth -1 at near, +1 at
    // far, w = view z. InvalidArgument for a degenerate volume (zero size, aspect or field of view, near == far).
    static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Placement of an object at from facing to, with its y as close to up as it can: TRS(from, LookRotation(to -
    // from, up), one). Its inverse is the view matrix of a camera there.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);
};
BOOST_DESCRIBE_STRUCT(Matrix4x4, (), (m00, m10, m20, m30, m01, m11, m21, m31, m02, m12, m22, m32, m03, m13, m23, m33))

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero = [] {
    Matrix4x4 m;
    m.m00 = m.m11 = m.m22 = m.m33 = 0.0f;
    return m;
}();

}  // namespace engine
