/*
 * Checks the rules a mesh keeps between its lists, and the built-in shapes made from such meshes.
 * Vertices come first: triangle indices and per-vertex lists are checked against their count, and
 * setting fewer vertices later drops what no longer fits. Front faces are those whose corners run
 * clockwise as seen by the viewer, and both the computed normals and the shapes are held to that.
 */
#include "engine/render/Mesh.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/reflect/Enum.h"
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Corners run from bottom left to top left, top right and bottom right, so 0,1,2 and 0,2,3 split
// the quad into two clockwise triangles.
std::vector<Vector3> UnitQuad() { return {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}; }

TEST(MeshTest, BadTriangleListsAreRefusedAndKeepTheOldOnes) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> triangles;
    };
    const Case cases[] = {
        {"count not a multiple of 3", {0, 1, 2, 0}},
        {"index past the vertices", {0, 1, 4}},
        {"negative index", {0, -1, 2}},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        mesh.Vertices(UnitQuad());
        // A valid list goes in first, so that the refused one has something to leave in place.
        mesh.Triangles({0, 1, 2});
        EXPECT_THROW(mesh.Triangles(c.triangles), InvalidArgument) << c.what;
        EXPECT_EQ(mesh.Triangles().size(), 3u) << c.what;
    }
}

TEST(MeshTest, PerVertexListsMustMatchTheVertexCount) {
    Mesh mesh;
    mesh.Vertices(UnitQuad());
    EXPECT_THROW(mesh.Uv({{0, 0}}), InvalidArgument);
    EXPECT_THROW(mesh.Normals({Vector3::up, Vector3::up}), InvalidArgument);
    // An empty list is exempt from the count check: it means the mesh has no uv.
    EXPECT_NO_THROW(mesh.Uv({}));
    EXPECT_NO_THROW(mesh.Uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
}

TEST(MeshTest, FewerVerticesDropTrianglesThatIndexPastThemWithAWarning) {
    LogCapture log;
    Mesh mesh;
    mesh.Vertices(UnitQuad());
    mesh.Uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh.Triangles({0, 1, 2, 0, 2, 3});
    const auto before = mesh.Version();
    // Three vertices leave 0 to 2 as valid indices, so 0,1,2 stays and 0,2,3 is dropped whole.
    mesh.Vertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    EXPECT_EQ(std::vector<std::int32_t>(mesh.Triangles().begin(), mesh.Triangles().end()),
              (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_TRUE(mesh.Uv().empty()) << "uv of four vertices no longer fit three";
    EXPECT_GT(mesh.Version(), before);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "dropping"));
}

TEST(MeshTest, RecalculatedNormalsFaceTheSideFromWhichTrianglesRunClockwise) {
    // Seen from a camera at -z looking along +z, (0,0) -> (0,1) -> (1,1) runs clockwise: the front faces it.
    Mesh mesh;
    mesh.Vertices(UnitQuad());
    mesh.Triangles({0, 1, 2, 0, 2, 3});
    mesh.RecalculateNormals();
    // For 0,1,2 the edges are (0,1,0) and (1,1,0), whose cross product is (0,0,-1), the back
    // direction.
    for (Vector3 n : mesh.Normals()) EXPECT_EQ(n, Vector3::back);
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.GetBounds().center, Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(mesh.GetBounds().size(), Vector3(1, 1, 0));
}

TEST(PrimitivesTest, EveryShapeHasItsSizeAndOutwardClockwiseFaces) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
    };
    const Case cases[] = {{PrimitiveType::Sphere, {1, 1, 1}},   {PrimitiveType::Capsule, {1, 2, 1}},
                          {PrimitiveType::Cylinder, {1, 2, 1}}, {PrimitiveType::Box, {1, 1, 1}},
                          {PrimitiveType::Plane, {10, 0, 10}},  {PrimitiveType::Quad, {1, 1, 0}}};
    for (const Case& c : cases) {
        const std::string name = EnumName(c.type);
        auto mesh = Primitives::SharedMesh(c.type);
        ASSERT_TRUE(mesh) << name;
        // The same pointer comes back, so a change to a shared mesh would reach its other users.
        EXPECT_EQ(Primitives::SharedMesh(c.type), mesh) << name << " is made once";
        EXPECT_EQ(mesh->GetBounds().center, Vector3::zero) << name;
        EXPECT_EQ(mesh->GetBounds().size(), c.size) << name;
        EXPECT_EQ(mesh->Normals().size(), mesh->VertexCount()) << name;
        EXPECT_EQ(mesh->Uv().size(), mesh->VertexCount()) << name;
        ASSERT_FALSE(mesh->Triangles().empty()) << name;
        const auto v = mesh->Vertices();
        const auto t = mesh->Triangles();
        int inward = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            const Vector3 a = v[t[i]], b = v[t[i + 1]], cc = v[t[i + 2]];
            // With clockwise corners, this order of the cross product points out of the front.
            const Vector3 face = Vector3::Cross(b - a, cc - a);
            // Flat shapes face their normal; round ones away from their centre.
            Vector3 outward = (a + b + cc) / 3.0f;
            // The centre of a triangle in a flat shape lies in the shape's own plane, so its dot
            // product with the face would be 0 and the triangle would count as inward. A fixed
            // direction is used instead.
            if (c.type == PrimitiveType::Plane) outward = Vector3::up;
            if (c.type == PrimitiveType::Quad) outward = Vector3::back;
            // Zero counts as wrong too, which also catches triangles without area, as their cross
            // product is zero.
            if (Vector3::Dot(face, outward) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0) << name << ": triangles wound against their outside";
    }
    // A value that names no shape throws instead of giving a null mesh.
    EXPECT_THROW(Primitives::SharedMesh(static_cast<PrimitiveType>(17)), InvalidArgument);
}

}  // namespace
}  // namespace engine
