/*
 * Checks the geometry that a skill guide builds for sectors and rectangles, and what a draw does
 * with it. A draw keeps the guide's own mesh data, hands an engine mesh made from it to the
 * MeshFilter on the child, moves the child by the offset and switches it on. Degenerate sectors
 * are built through the static BuildCircle, which needs no scene objects. The last test covers a
 * parent that lacks the child or the filter.
 */
#include "framework/app/widgets/SkillGuideMesh.h"

#include "tests/support/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Ref;
using engine::Vector3;
using ::testing::ElementsAre;

// Compares by distance, because corners computed with sine and cosine seldom match a float
// exactly.
MATCHER_P(Near, expected, "") { return (arg - expected).magnitude() < 1e-4f; }

// Builds the pair a draw needs: the parent carries the guide, its child carries the filter. Tests
// read the child's active flag and local position to see the effect of a draw.
class SkillGuideMeshTest : public engine::testing::EngineFixture {
protected:
    SkillGuideMeshTest() {
        Ref<engine::SceneObject> o = engine::SceneObject::Create("guide");
        child = engine::SceneObject::Create("mesh", Ref<engine::Transform>(o->GetTransform()));
        filter = child->AddComponent<engine::MeshFilter>();
        guide = o->AddComponent<SkillGuideMesh>();
    }
    Ref<engine::SceneObject> child;
    Ref<engine::MeshFilter> filter;
    Ref<SkillGuideMesh> guide;
};

TEST_F(SkillGuideMeshTest, OneSegmentOfNinetyDegreesStandsAtPlusAndMinusFortyFive) {
    // The angle is spread evenly about +z, so 90 degrees runs from +45 to -45. One segment has two
    // spokes, each with an outer and then an inner vertex, which makes four.
    guide->DrawCircle({.radius = 2, .innerradius = 1, .angledegree = 90, .segments = 1, .offset = {0, 0.1f, 0}});
    const GuideMesh& m = *guide->Mesh();
    float s = std::sqrt(2.0f) / 2;
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_THAT(m.vertices[0], Near(Vector3{2 * s, 0, 2 * s}));   // outer, +x side
    EXPECT_THAT(m.vertices[1], Near(Vector3{s, 0, s}));           // inner
    EXPECT_THAT(m.vertices[2], Near(Vector3{-2 * s, 0, 2 * s}));  // outer, -x side
    // Both triangles share the diagonal from 0 (outer, +x) to 3 (inner, -x), and together they
    // fill the quad between the two spokes.
    EXPECT_THAT(m.triangles, ElementsAre(0, 3, 1, 2, 3, 0));
    // Maps x from -radius..radius to 0..1: x = 1.414 with radius 2 gives 0.707 * 0.5 + 0.5, about
    // 0.854.
    EXPECT_NEAR(m.uv[0].x, 2 * s / 2 * 0.5f + 0.5f, 1e-5f);
    EXPECT_TRUE(m.normals.empty());
    // The offset goes to the child's transform and not into the vertices, whose y stays 0 above.
    EXPECT_EQ(child->GetTransform().LocalPosition(), (Vector3{0, 0.1f, 0}));
}

TEST_F(SkillGuideMeshTest, DegenerateSectorsGiveEmptyOrFlatMeshesWithoutDividingByZero) {
    // There is one spoke more than there are segments, so zero segments still leaves a single
    // spoke of two vertices, and no quad to index.
    GuideMesh none = SkillGuideMesh::BuildCircle({.radius = 2, .angledegree = 90, .segments = 0});
    EXPECT_EQ(none.vertices.size(), 2u);
    EXPECT_TRUE(none.triangles.empty());
    // 0.7853982 is 45 degrees in radians, half of the 90 asked for.
    EXPECT_THAT(none.vertices[0], Near(Vector3{2 * std::sin(0.7853982f), 0, 2 * std::cos(0.7853982f)}));

    GuideMesh dot = SkillGuideMesh::BuildCircle({.radius = 0, .angledegree = 90, .segments = 3});
    // With radius 0 the division x / radius has no answer, so each uv falls back to the texture
    // centre.
    for (auto uv : dot.uv) EXPECT_EQ(uv, (engine::Vector2{0.5f, 0.5f}));

    GuideMesh fan = SkillGuideMesh::BuildCircle({.radius = 1, .innerradius = 0, .angledegree = 60, .segments = 2});
    // Odd indexes are the inner vertices; an inner radius of 0 puts them exactly on the origin.
    for (std::size_t i = 1; i < fan.vertices.size(); i += 2) EXPECT_EQ(fan.vertices[i], (Vector3{0, 0, 0}));
    // Two segments, two triangles each, three indexes per triangle: 12.
    EXPECT_EQ(fan.triangles.size(), 12u);  // degenerate triangles stay in the list

    GuideMesh ring = SkillGuideMesh::BuildCircle({.radius = 1, .angledegree = 360, .segments = 8});
    // Eight segments have nine spokes, so index 16 is the outer vertex of the last one.
    EXPECT_THAT(ring.vertices.front(), Near(ring.vertices[16]));  // closed at +-180 degrees, not shared
    EXPECT_EQ(ring.vertices.size(), 18u);

    EXPECT_THROW(SkillGuideMesh::BuildCircle({.radius = 1, .segments = -1}), engine::InvalidArgument);
}

TEST_F(SkillGuideMeshTest, RectangleStretchesForwardFromItsNearEdgeAndDrawsShowTheMesh) {
    // Hidden first, so the active check below proves that the draw itself switched the child on.
    guide->SetEffActive(false);
    guide->DrawRectangle({.width = 2, .height = 5});
    const GuideMesh& m = *guide->Mesh();
    // The width is centred on x and the height runs along +z from the origin: 2 by 5 spans x -1..1
    // and z 0..5.
    EXPECT_THAT(m.vertices, ElementsAre(Vector3{-1, 0, 0}, Vector3{-1, 0, 5}, Vector3{1, 0, 5}, Vector3{1, 0, 0}));
    EXPECT_THAT(m.triangles, ElementsAre(0, 1, 2, 0, 2, 3));
    EXPECT_EQ(m.normals.size(), 4u);
    EXPECT_EQ(m.bounds.size(), (Vector3{2, 0, 5}));
    EXPECT_TRUE(child->ActiveSelf());
    guide->SetEffActive(false);
    guide->DrawCircle({.radius = 1, .angledegree = 90, .segments = 2});
    EXPECT_TRUE(child->ActiveSelf());
    // Two segments make three spokes of two vertices.
    EXPECT_EQ(guide->Mesh()->vertices.size(), 6u);
}

TEST_F(SkillGuideMeshTest, EachDrawHandsTheMeshFilterANewEngineMeshOfTheGuide) {
    guide->DrawCircle({.radius = 2, .innerradius = 1, .angledegree = 120, .segments = 5});
    // Holding a share keeps the first mesh alive after the filter moves on, so it can be compared
    // with its successor and inspected for edits.
    std::shared_ptr<engine::Mesh> circle = filter->mesh;
    ASSERT_TRUE(circle);
    // Five segments give six spokes, hence 12 vertices, and 5 * 6 = 30 indexes.
    EXPECT_EQ(circle->VertexCount(), 12u);
    EXPECT_EQ(circle->Triangles().size(), 30u);
    EXPECT_EQ(circle->Uv().size(), 12u);
    EXPECT_TRUE(circle->Normals().empty());
    EXPECT_THAT(circle->Vertices()[0], Near(guide->Mesh()->vertices[0]));
    EXPECT_THAT(std::vector<int>(circle->Triangles().begin(), circle->Triangles().end()),
                ::testing::ContainerEq(guide->Mesh()->triangles));

    guide->DrawRectangle({.width = 2, .height = 5});
    ASSERT_NE(filter->mesh, circle) << "a draw replaces the mesh, never edits the one handed over";
    EXPECT_EQ(circle->VertexCount(), 12u);
    const engine::Mesh& rect = *filter->mesh;
    EXPECT_EQ(rect.VertexCount(), 4u);
    EXPECT_THAT(std::vector<int>(rect.Triangles().begin(), rect.Triangles().end()), ElementsAre(0, 1, 2, 0, 2, 3));
    EXPECT_EQ(rect.Normals().size(), 4u);
    EXPECT_EQ(rect.GetBounds().size(), (Vector3{2, 0, 5}));

    guide->DrawCircle({.radius = 1, .angledegree = 90, .segments = 0});
    EXPECT_EQ(filter->mesh->VertexCount(), 2u);
    EXPECT_TRUE(filter->mesh->Triangles().empty());
}

TEST_F(SkillGuideMeshTest, WithoutAChildOrAMeshFilterADrawFailsClearly) {
    Ref<SkillGuideMesh> lone = engine::SceneObject::Create("lone")->AddComponent<SkillGuideMesh>();
    EXPECT_THROW(lone->DrawRectangle({.width = 1, .height = 1}), engine::MissingObject);

    Ref<engine::SceneObject> bare = engine::SceneObject::Create("bare");
    Ref<engine::SceneObject> plain = engine::SceneObject::Create("plain", Ref<engine::Transform>(bare->GetTransform()));
    Ref<SkillGuideMesh> unfiltered = bare->AddComponent<SkillGuideMesh>();
    // Hidden beforehand, so a draw that switched the child on before it looked for the filter
    // would be noticed below.
    plain->SetActive(false);
    EXPECT_THROW(unfiltered->DrawRectangle({.width = 1, .height = 1}), engine::MissingObject);
    EXPECT_EQ(unfiltered->Mesh(), nullptr);
    EXPECT_FALSE(plain->ActiveSelf()) << "a failed draw changes nothing";
}

}  // namespace
