#include "engine/core/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

// Degrees wrapped into [0, 360). A tiny negative angle would round to exactly 360 after adding it.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

Quaternion AboutAxisRadians(float radians, Vector3 unitAxis) {
    float s = std::sin(radians * 0.5f);
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(radians * 0.5f)};
}

}  // namespace

namespace detail {

Quaternion QuaternionFromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    // Matrix m[row][col] with the basis vectors as columns; the branch on the largest diagonal term keeps the
    // square root away from zero, so no axis loses precision.
    float m00 = right.x, m01 = up.x, m02 = forward.x;
    float m10 = right.y, m11 = up.y, m12 = forward.y;
    float m20 = right.z, m21 = up.z, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;  // 4w
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;  // 4x
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;  // 4y
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;  // 4z
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

}  // namespace detail

Quaternion Quaternion::normalized() const {
    float mag = std::sqrt(Dot(*this, *this));
    if (mag < 1e-6f) return identity;
    return {x / mag, y / mag, z / mag, w / mag};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // Applied z first, then x, then y: the rightmost factor acts first.
    return AboutAxisRadians(y * Mathf::Deg2Rad, Vector3::up) * AboutAxisRadians(x * Mathf::Deg2Rad, Vector3::right) *
           AboutAxisRadians(z * Mathf::Deg2Rad, Vector3::forward);
}

Vector3 Quaternion::eulerAngles() const {
    // For q = qy * qx * qz with half angles p, h, r (pitch, yaw, roll) the components pair up as
    //   w + x = (cos p + sin p) cos(h - r)     y - z = (cos p + sin p) sin(h - r)
    //   w - x = (cos p - sin p) cos(h + r)     y + z = (cos p - sin p) sin(h + r)
    // so every angle comes from an atan2, which stays accurate near the poles where asin of a matrix term loses
    // half its digits. Taking both magnitudes non-negative picks the pitch in [-90, 90].
    Quaternion q = normalized();
    float plus = std::hypot(q.w + q.x, q.y - q.z);   // cos p + sin p
    float minus = std::hypot(q.w - q.x, q.y + q.z);  // cos p - sin p
    float pitch = 2.0f * std::atan2(plus - minus, plus + minus);
    float difference = std::atan2(q.y - q.z, q.w + q.x);  // h - r
    float sum = std::atan2(q.y + q.z, q.w - q.x);         // h + r
    // Gimbal lock: at pitch +-90 only one of the two is defined; the roll is taken as 0 and the turn goes to the
    // yaw. Near the lock the noisy angle hardly moves the rotation, so no wider threshold is needed.
    if (minus < 1e-6f) {
        sum = difference;
    } else if (plus < 1e-6f) {
        difference = sum;
    }
    float yaw = sum + difference;
    float roll = sum - difference;
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg), WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    Vector3 unit = axis.normalized();
    if (unit == Vector3::zero) return identity;
    return AboutAxisRadians(angle * Mathf::Deg2Rad, unit);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    Vector3 r = Vector3::Cross(upwards, f);
    if (r.sqrMagnitude() < 1e-12f * upwards.sqrMagnitude() || upwards.sqrMagnitude() < 1e-12f) {
        return FromToRotation(Vector3::forward, f);
    }
    r = r.normalized();
    Vector3 u = Vector3::Cross(f, r);
    return detail::QuaternionFromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    Vector3 from = fromDirection.normalized();
    Vector3 to = toDirection.normalized();
    if (from.sqrMagnitude() == 0.0f || to.sqrMagnitude() == 0.0f) return identity;
    float d = Vector3::Dot(from, to);
    if (d >= 1.0f - 1e-6f) return identity;
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis at right angles to them.
        Vector3 axis = Vector3::Cross(Vector3::right, from);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, from);
        return AboutAxisRadians(Mathf::PI, axis.normalized());
    }
    Vector3 c = Vector3::Cross(from, to);
    // (sin(a) * axis, 1 + cos(a)) is the half-angle quaternion scaled by 2 cos(a / 2).
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = a.normalized();
    b = b.normalized();
    float d = Dot(a, b);
    if (d < 0.0f) {  // the shorter arc
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    if (d > 0.9995f) {
        // Nearly the same rotation: sin(theta) is too small to divide by, a blend is exact enough.
        wa = 1.0f - t;
        wb = t;
    } else {
        float theta = std::acos(d);
        float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}.normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::fmin(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float sqrMag = Dot(q, q);
    if (sqrMag < 1e-12f) return identity;
    return {-q.x / sqrMag, -q.y / sqrMag, -q.z / sqrMag, q.w / sqrMag};
}

}  // namespace engine
