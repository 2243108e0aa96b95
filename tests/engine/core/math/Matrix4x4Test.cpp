/*
 * Checks the 4x4 matrix: storage and indexing, building from position, rotation and scale, taking
 * such a matrix apart again, inversion, and the projection and look-at builders. Matrices act on
 * column vectors, so the right factor of a product applies first. A shared table of placements
 * feeds the building, inversion and decomposition tests, which compare the matrix against the same
 * work done with quaternions and vectors.
 */
#include "engine/core/math/Matrix4x4.h"

#include "tests/engine/core/math/MathTestUtil.h"
#include "engine/base/Failure.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Euler angles are in degrees, in the form Quaternion::Euler takes.
struct Placement {
    Vector3 position, euler, scale;
};

// No scale here has a zero component, because the inverse test needs each matrix to be invertible.
// A flattened placement belongs in the singular test instead.
const std::vector<Placement> kPlacements = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {10, 20, 30}, {1, 1, 1}},
    {{-5, 0.5f, 100}, {90, 45, 0}, {2, 3, 4}},  // gimbal-locked rotation, uneven scale
    {{0.1f, -7, 2}, {-30, 200, 75}, {0.5f, 0.5f, 0.5f}},
    {{3, 3, 3}, {0, 90, 0}, {-1, 1, 1}},    // mirrored
    {{0, 0, 0}, {15, 0, 170}, {1, -2, 1}},  // mirrored through another axis
};

TEST(Matrix4x4, DefaultIsIdentityAndIndexIsRowColumn) {
    Matrix4x4 m;
    EXPECT_EQ(m, Matrix4x4::identity);
    m(1, 3) = 7;
    EXPECT_EQ(m.m13, 7.0f);
    EXPECT_EQ(m.GetColumn(3).y, 7.0f);
    EXPECT_EQ(m.GetRow(1).w, 7.0f);
    // Element (1, 3) sits at column * 4 + row = 3 * 4 + 1 = 13, so code that passes Elements() on
    // must expect columns one after another.
    EXPECT_EQ(m.Elements()[3 * 4 + 1], 7.0f);  // column-major
    EXPECT_EQ(m.transpose()(3, 1), 7.0f);
}

TEST(Matrix4x4, IndexOutsideThrows) {
    Matrix4x4 m;
    EXPECT_THROW(m(4, 0), IndexOutOfRange);
    EXPECT_THROW(m(0, -1), IndexOutOfRange);
    EXPECT_THROW(m.GetColumn(4), IndexOutOfRange);
    EXPECT_THROW(m.SetRow(-1, Vector4::zero), IndexOutOfRange);
}

TEST(Matrix4x4, TRSMatchesScaleThenRotateThenTranslate) {
    for (const Placement& p : kPlacements) {
        Quaternion q = Quaternion::Euler(p.euler);
        Matrix4x4 m = Matrix4x4::TRS(p.position, q, p.scale);
        Vector3 point{0.3f, -1.5f, 2};
        // Scale acts in the object's own axes, before the rotation. With uneven scales, swapping
        // these two steps would give another point.
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(point), p.position + q * Vector3::Scale(point, p.scale)));
        // The full version divides by w and the 3x4 version does not; they agree here because w
        // stays 1 without a projection.
        EXPECT_TRUE(Near(m.MultiplyPoint(point), m.MultiplyPoint3x4(point)));
        EXPECT_TRUE(Near(m.MultiplyVector(point), q * Vector3::Scale(point, p.scale)));  // no translation
        EXPECT_TRUE(Near(m, Matrix4x4::Translate(p.position) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(p.scale)));
    }
}

TEST(Matrix4x4, InverseRoundTripsTRS) {
    for (const Placement& p : kPlacements) {
        Matrix4x4 m = Matrix4x4::TRS(p.position, Quaternion::Euler(p.euler), p.scale);
        Matrix4x4 inv = m.inverse();
        EXPECT_TRUE(Near(m * inv, Matrix4x4::identity)) << fmt::format("at {}", p.position);
        EXPECT_TRUE(Near(inv * m, Matrix4x4::identity));
        Vector3 point{4, -1, 0.5f};
        EXPECT_TRUE(Near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(point)), point));
        // A rotation has determinant 1 and a translation adds nothing, so only the scale counts:
        // {2, 3, 4} gives 24 and a single mirrored axis makes it negative. The tolerance is
        // relative to that product.
        float expectedDet = p.scale.x * p.scale.y * p.scale.z;
        EXPECT_NEAR(m.determinant(), expectedDet, 1e-4f * std::fabs(expectedDet));
    }
}

// A matrix that flattens an axis has determinant 0 and no inverse. The result is the zero matrix,
// not an exception, so callers that must know have to compare against it.
TEST(Matrix4x4, SingularMatrixHasZeroInverse) {
    Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.inverse(), Matrix4x4::zero);
    EXPECT_EQ(Matrix4x4::zero.inverse(), Matrix4x4::zero);
}

TEST(Matrix4x4, DecomposesTRS) {
    for (const Placement& p : kPlacements) {
        Quaternion q = Quaternion::Euler(p.euler);
        Matrix4x4 m = Matrix4x4::TRS(p.position, q, p.scale);
        EXPECT_TRUE(Near(m.GetPosition(), p.position));
        // A mirror can be told apart only up to where the flip sits; the rebuilt matrix must agree.
        EXPECT_TRUE(Near(Matrix4x4::TRS(m.GetPosition(), m.rotation(), m.lossyScale()), m))
            << fmt::format("euler {} scale {}", p.euler, p.scale);
        // Only with positive scales on all axes is the split into rotation and scale unique enough
        // to compare each part with what went in.
        if (p.scale.x > 0 && p.scale.y > 0 && p.scale.z > 0) {
            EXPECT_TRUE(SameRotation(m.rotation(), q));
            EXPECT_TRUE(Near(m.lossyScale(), p.scale));
        }
    }
}

TEST(Matrix4x4, ProductAppliesRightFactorFirst) {
    Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    Matrix4x4 b = Matrix4x4::TRS({-4, 0, 1}, Quaternion::Euler(45, 0, 10), {1, 3, 1});
    Vector3 p{1, 1, 1};
    EXPECT_TRUE(Near((a * b).MultiplyPoint3x4(p), a.MultiplyPoint3x4(b.MultiplyPoint3x4(p))));
    // Multiplying a Vector4 with w = 1 must include the translation and match the point functions.
    Vector4 h = (a * b) * Vector4{p.x, p.y, p.z, 1};
    EXPECT_TRUE(Near(Vector3{h.x, h.y, h.z}, a.MultiplyPoint3x4(b.MultiplyPoint3x4(p))));
}

// The points are given in view space and compared after the division by w. With a field of view of
// 90 degrees, a near plane at 1 and an aspect of 2, the near plane is 2 high and 4 wide, so x = 2
// lands on 1. At z = 10 the depth is 102 / 100 - 202 / 1000 = 0.818, already close to the far
// value because depth is not linear.
TEST(Matrix4x4, PerspectiveMapsTheFrustumOntoClipSpace) {
    Matrix4x4 proj = Matrix4x4::Perspective(90, 2, 1, 101);
    struct Case {
        Vector3 view, ndc;
    };
    const std::vector<Case> cases = {
        {{0, 0, 1}, {0, 0, -1}},          // near plane, looking along +z
        {{0, 0, 101}, {0, 0, 1}},         // far plane
        {{2, 0, 1}, {1, 0, -1}},          // right edge: half width = near * tan(45) * aspect
        {{0, -10, 10}, {0, -1, 0.818f}},  // depth (f + n) / (f - n) - 2fn / ((f - n) z)
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(proj.MultiplyPoint(c.view), c.ndc)) << fmt::format("view {}", c.view);
    }
    // A zero angle, a zero aspect or equal near and far planes would each lead to a division by
    // zero, so they are refused.
    EXPECT_THROW(Matrix4x4::Perspective(0, 1, 1, 10), InvalidArgument);
    EXPECT_THROW(Matrix4x4::Perspective(60, 0, 1, 10), InvalidArgument);
    EXPECT_THROW(Matrix4x4::Perspective(60, 1, 5, 5), InvalidArgument);
}

TEST(Matrix4x4, OrthoMapsTheBoxOntoClipSpace) {
    // Each range maps linearly onto -1 to 1. Depth runs from 0.5 to 10.5, so its middle, 5.5,
    // gives 0.
    Matrix4x4 proj = Matrix4x4::Ortho(-4, 4, -3, 3, 0.5f, 10.5f);
    EXPECT_TRUE(Near(proj.MultiplyPoint({-4, 3, 0.5f}), {-1, 1, -1}));
    EXPECT_TRUE(Near(proj.MultiplyPoint({4, -3, 10.5f}), {1, -1, 1}));
    EXPECT_TRUE(Near(proj.MultiplyPoint({0, 0, 5.5f}), {0, 0, 0}));
    EXPECT_THROW(Matrix4x4::Ortho(1, 1, -1, 1, 0, 1), InvalidArgument);
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingTheTarget) {
    Vector3 eye{0, 5, -10}, target{3, 0, 2};
    // This places an object in the world, with its forward axis towards the target; a camera's
    // view matrix is the inverse, as used below.
    Matrix4x4 m = Matrix4x4::LookAt(eye, target, Vector3::up);
    EXPECT_TRUE(Near(m.GetPosition(), eye));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward), (target - eye).normalized()));
    EXPECT_GT(m.MultiplyVector(Vector3::up).y, 0.0f);
    // Its inverse is a view matrix: the target lies straight ahead.
    Vector3 inView = m.inverse().MultiplyPoint3x4(target);
    // The offset is (3, -5, 12), so the target appears about 13.34 units along +z and at 0 on the
    // other two axes.
    EXPECT_TRUE(Near(inView, {0, 0, (target - eye).magnitude()}));
}

}  // namespace
}  // namespace engine
