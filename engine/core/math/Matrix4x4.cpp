/*
 * Implements a 4x4 float matrix for column vectors: element access, inversion, splitting into
 * scale and rotation, and builders for transforms and projections. Translation sits in the last
 * column, and a product applies its right-hand factor first. Indexed access goes through one table
 * of members in column order, while the arithmetic names the fields directly. Scale and rotation
 * are read back from the first three columns, and the two share one convention for mirrored
 * matrices. Bad indices and degenerate projection ranges throw, whereas a matrix that can't be
 * inverted yields zero.
 */
#include "engine/core/math/Matrix4x4.h"

#include "engine/base/Failure.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

namespace {

// Members in storage order (column by column), so an element is reached by index without pointer arithmetic
// across separate fields.
constexpr float Matrix4x4::* kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
    &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33,
};

// Row and column are checked separately because a bad row could still land inside the table: row 5
// of column 0 would quietly reach m11.
void CheckIndex(int index, const char* what) {
    if (index < 0 || index > 3) throw IndexOutOfRange(fmt::format("Matrix4x4: {} [{}] is outside 0..3", what, index));
}

}  // namespace

Matrix4x4::Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3) {
    SetColumn(0, column0);
    SetColumn(1, column1);
    SetColumn(2, column2);
    SetColumn(3, column3);
}

float Matrix4x4::operator()(int row, int col) const {
    CheckIndex(row, "row");
    CheckIndex(col, "column");
    // Row 1 of column 2 is entry 2 * 4 + 1 = 9, which is m12.
    return this->*kElements[col * 4 + row];
}

float& Matrix4x4::operator()(int row, int col) {
    CheckIndex(row, "row");
    CheckIndex(col, "column");
    return this->*kElements[col * 4 + row];
}

Vector4 Matrix4x4::GetColumn(int index) const {
    CheckIndex(index, "column");
    const Matrix4x4& m = *this;
    return {m.*kElements[index * 4], m.*kElements[index * 4 + 1], m.*kElements[index * 4 + 2],
            m.*kElements[index * 4 + 3]};
}

Vector4 Matrix4x4::GetRow(int index) const {
    CheckIndex(index, "row");
    const Matrix4x4& m = *this;
    // Neighbours in a row are 4 entries apart, as each column takes 4.
    return {m.*kElements[index], m.*kElements[4 + index], m.*kElements[8 + index], m.*kElements[12 + index]};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
    CheckIndex(index, "column");
    this->*kElements[index * 4] = column.x;
    this->*kElements[index * 4 + 1] = column.y;
    this->*kElements[index * 4 + 2] = column.z;
    this->*kElements[index * 4 + 3] = column.w;
}

void Matrix4x4::SetRow(int index, Vector4 row) {
    CheckIndex(index, "row");
    this->*kElements[index] = row.x;
    this->*kElements[4 + index] = row.y;
    this->*kElements[8 + index] = row.z;
    this->*kElements[12 + index] = row.w;
}

// Returns a copy in column order, so the translation is found at 12, 13 and 14.
std::array<float, 16> Matrix4x4::Elements() const {
    std::array<float, 16> out{};
    for (int i = 0; i < 16; ++i) out[i] = this->*kElements[i];
    return out;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 t;
    for (int i = 0; i < 4; ++i) t.SetRow(i, GetColumn(i));
    return t;
}

float Matrix4x4::determinant() const {
    // Expansion by 2x2 minors of the top and bottom row pairs.
    float s0 = m00 * m11 - m10 * m01, s1 = m00 * m12 - m10 * m02, s2 = m00 * m13 - m10 * m03;
    float s3 = m01 * m12 - m11 * m02, s4 = m01 * m13 - m11 * m03, s5 = m02 * m13 - m12 * m03;
    // Each s minor takes two columns from rows 0 and 1, and is paired with the c minor of the
    // other two columns from rows 2 and 3: s0 uses columns 0 and 1, c5 columns 2 and 3. The signs
    // in the sum depend on this pairing.
    float c5 = m22 * m33 - m32 * m23, c4 = m21 * m33 - m31 * m23, c3 = m21 * m32 - m31 * m22;
    float c2 = m20 * m33 - m30 * m23, c1 = m20 * m32 - m30 * m22, c0 = m20 * m31 - m30 * m21;
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Same minors as the determinant; the adjugate divided by it.
    float s0 = m00 * m11 - m10 * m01, s1 = m00 * m12 - m10 * m02, s2 = m00 * m13 - m10 * m03;
    float s3 = m01 * m12 - m11 * m02, s4 = m01 * m13 - m11 * m03, s5 = m02 * m13 - m12 * m03;
    float c5 = m22 * m33 - m32 * m23, c4 = m21 * m33 - m31 * m23, c3 = m21 * m32 - m31 * m22;
    float c2 = m20 * m33 - m30 * m23, c1 = m20 * m32 - m30 * m22, c0 = m20 * m31 - m30 * m21;
    float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // The test is for exactly zero, not for a small value: a scale of 0.01 on three axes has a
    // determinant near 1e-6 and is still inverted. Callers can recognise failure by the zero
    // matrix.
    if (det == 0.0f || !std::isfinite(det)) return zero;
    float k = 1.0f / det;
    Matrix4x4 r;
    // The first two columns of the result use the c minors and the last two the s minors. For a
    // scale of 2 on three axes, c5 is 2 and det is 8, so m00 becomes 2 * 2 / 8 = 0.5.
    r.m00 = (m11 * c5 - m12 * c4 + m13 * c3) * k;
    r.m01 = (-m01 * c5 + m02 * c4 - m03 * c3) * k;
    r.m02 = (m31 * s5 - m32 * s4 + m33 * s3) * k;
    r.m03 = (-m21 * s5 + m22 * s4 - m23 * s3) * k;
    r.m10 = (-m10 * c5 + m12 * c2 - m13 * c1) * k;
    r.m11 = (m00 * c5 - m02 * c2 + m03 * c1) * k;
    r.m12 = (-m30 * s5 + m32 * s2 - m33 * s1) * k;
    r.m13 = (m20 * s5 - m22 * s2 + m23 * s1) * k;
    r.m20 = (m10 * c4 - m11 * c2 + m13 * c0) * k;
    r.m21 = (-m00 * c4 + m01 * c2 - m03 * c0) * k;
    r.m22 = (m30 * s4 - m31 * s2 + m33 * s0) * k;
    r.m23 = (-m20 * s4 + m21 * s2 - m23 * s0) * k;
    r.m30 = (-m10 * c3 + m11 * c1 - m12 * c0) * k;
    r.m31 = (m00 * c3 - m01 * c1 + m02 * c0) * k;
    r.m32 = (-m30 * s3 + m31 * s1 - m32 * s0) * k;
    r.m33 = (m20 * s3 - m21 * s1 + m22 * s0) * k;
    return r;
}

// Takes the lengths of the first three columns, so shear is not reported.
Vector3 Matrix4x4::lossyScale() const {
    Vector3 x{m00, m10, m20}, y{m01, m11, m21}, z{m02, m12, m22};
    float sx = x.magnitude();
    // Lengths lose their signs, but a negative triple product reveals a mirrored basis, and x is
    // chosen to carry the flip. Scale (1, -2, 3) without rotation reads back as (-1, 2, 3). Two
    // negative axes amount to a half turn and come back positive.
    if (Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f) sx = -sx;
    return {sx, y.magnitude(), z.magnitude()};
}

Quaternion Matrix4x4::rotation() const {
    Vector3 x{m00, m10, m20}, y{m01, m11, m21}, z{m02, m12, m22};
    // A quaternion can't express a mirror, so the flip must be removed first. It has to be the
    // same axis as in lossyScale, or the two results no longer combine into the original matrix.
    if (Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f) x = -x;  // mirrored: the flip went to the x scale
    x = x.normalized();
    y = y.normalized();
    z = z.normalized();
    // An axis without a direction leaves no basis to convert.
    if (x == Vector3::zero || y == Vector3::zero || z == Vector3::zero) return Quaternion::identity;
    return detail::QuaternionFromBasis(x, y, z);
}

// The full transform with perspective divide. When the bottom row is 0, 0, 0, 1, w is 1 and the
// result matches MultiplyPoint3x4.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    Vector3 r{m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
              m20 * p.x + m21 * p.y + m22 * p.z + m23};
    return r / w;
}

// Ignores the bottom row, so it suits matrices such as those from TRS but not Perspective, which
// needs the divide by w.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

// Leaves out the translation, as a direction has no position; scale still changes its length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
}

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs) {
    Matrix4x4 r;
    // A column of the product is lhs applied to that column of rhs, hence rhs acts first on a
    // vector. Writing to r keeps both operands intact while they are read.
    for (int col = 0; col < 4; ++col) r.SetColumn(col, lhs * rhs.GetColumn(col));
    return r;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    return {
        m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
        m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 4; ++i) {
        // Any tolerance in the comparison is the one Vector4 applies to a whole column.
        if (a.GetColumn(i) != b.GetColumn(i)) return false;
    }
    return true;
}

Matrix4x4 Matrix4x4::Translate(Vector3 p) {
    // Only the translation is written, so this relies on a default-constructed matrix being
    // identity; Rotate, Scale and Ortho do too.
    Matrix4x4 m;
    m.m03 = p.x;
    m.m13 = p.y;
    m.m23 = p.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // Columns are the rotated axes; the quaternion is taken as unit length.
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 m;
    // A quarter turn about z has z = w = 0.7071, so zz and wz are 0.5: m00 is 0 and m10 is 1,
    // which sends the x axis to y.
    m.m00 = 1.0f - 2.0f * (yy + zz);
    m.m10 = 2.0f * (xy + wz);
    m.m20 = 2.0f * (xz - wy);
    m.m01 = 2.0f * (xy - wz);
    m.m11 = 1.0f - 2.0f * (xx + zz);
    m.m21 = 2.0f * (yz + wx);
    m.m02 = 2.0f * (xz + wy);
    m.m12 = 2.0f * (yz - wx);
    m.m22 = 1.0f - 2.0f * (xx + yy);
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 m;
    m.m00 = s.x;
    m.m11 = s.y;
    m.m22 = s.z;
    return m;
}

// Equals Translate * Rotate * Scale without the two products: a point is scaled, then rotated,
// then moved. Scaling whole columns, not rows, is what puts the scale before the rotation.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 m = Rotate(rotation);
    m.m00 *= scale.x;
    m.m10 *= scale.x;
    m.m20 *= scale.x;
    m.m01 *= scale.y;
    m.m11 *= scale.y;
    m.m21 *= scale.y;
    m.m02 *= scale.z;
    m.m12 *= scale.z;
    m.m22 *= scale.z;
    m.m03 = position.x;
    m.m13 = position.y;
    m.m23 = position.z;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfViewDegrees, float aspect, float zNear, float zFar) {
    float tanHalf = std::tan(fieldOfViewDegrees * 0.5f * Mathf::Deg2Rad);
    // These cases would divide by zero or by a non-finite value below. A field of view of 0 makes
    // tanHalf 0.
    if (!(tanHalf != 0.0f && std::isfinite(tanHalf) && aspect != 0.0f && zNear != zFar)) {
        throw InvalidArgument(fmt::format("Matrix4x4: perspective of fov [{}], aspect [{}], near [{}], far [{}]",
                                          fieldOfViewDegrees, aspect, zNear, zFar));
    }
    float cot = 1.0f / tanHalf;
    // Starts from zero rather than identity, because m33 must be 0 for w to be the depth alone.
    Matrix4x4 m = zero;
    m.m00 = cot / aspect;
    m.m11 = cot;
    m.m22 = (zFar + zNear) / (zFar - zNear);
    // After the divide, depth runs from -1 at zNear to 1 at zFar. With 1 and 3, m22 is 2 and m23
    // is -3, so z = 1 gives -1 / 1 and z = 3 gives 3 / 3.
    m.m23 = -2.0f * zFar * zNear / (zFar - zNear);
    // Copies z into w, so points with positive z are in front.
    m.m32 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // Only equal bounds are refused; swapped ones are accepted and mirror that axis.
    if (left == right || bottom == top || zNear == zFar) {
        throw InvalidArgument(fmt::format("Matrix4x4: ortho of x [{}, {}], y [{}, {}], z [{}, {}]", left, right, bottom,
                                          top, zNear, zFar));
    }
    Matrix4x4 m;
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = 2.0f / (zFar - zNear);
    // Scale and offset together map each range to -1..1. For x from 0 to 10 they are 0.2 and -1,
    // so 0 goes to -1 and 10 to 1.
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

// Gives the pose of an object placed at from and turned towards to, mapping its local space
// outwards. A view matrix would be the inverse of this.
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

}  // namespace engine
