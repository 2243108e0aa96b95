#include "tests/engine/render/GlFixture.h"
#include "framework/app/devtools/GizmoUtil.h"
#include "framework/app/devtools/Gizmos.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Color32;
using engine::PixelBuffer;
using engine::Vector3;

// Gizmo lines drawn through OpenGL (under Xvfb): a camera at z = -3 looks along +z at the origin.
class GizmosRenderTest : public engine::testing::GlFixture {
protected:
    // Whether any pixel of column x within 4 rows of the middle is red.
    static bool RedNearMiddle(const PixelBuffer& p, int x) {
        for (int y = kHeight / 2 - 4; y <= kHeight / 2 + 4; ++y) {
            Color32 c = p.At(x, y);
            if (c.r > 200 && c.g < 60 && c.b < 60) return true;
        }
        return false;
    }
};

TEST_F(GizmosRenderTest, ALineShowsInTheFrameItIsDrawnInBehindOpaqueMeshesAndIsGoneAfter) {
    AddCamera({0, 0, -3});
    // A small unlit white box between the camera and the middle of the line.
    engine::Ref<engine::SceneObject> box = engine::Primitives::Create(engine::PrimitiveType::Box);
    box->GetTransform().Position({0, 0, -1.5f});
    box->GetTransform().LocalScale({0.4f, 0.4f, 0.4f});
    box->GetComponent<engine::MeshRenderer>()->GetMaterial()->lit = false;

    Gizmos& gizmos = Gizmos::Current();
    gizmos.color(Color::red);
    gizmos.DrawLine({-1, 0, 0}, {1, 0, 0});
    PixelBuffer drawn = Frame();
    EXPECT_TRUE(RedNearMiddle(drawn, 110)) << "the line left of the box";
    EXPECT_TRUE(RedNearMiddle(drawn, 210)) << "the line right of the box";
    EXPECT_FALSE(RedNearMiddle(drawn, 160)) << "the box hides the line behind it";
    EXPECT_FALSE(RedNearMiddle(drawn, 30)) << "nothing beyond the line's end";

    PixelBuffer next = Frame();
    EXPECT_FALSE(RedNearMiddle(next, 110)) << "lines last one frame";

    // The line aids go the same way.
    GizmoUtil::DrawColorLine({-1, 0, 0}, {1, 0, 0}, Color::red, Color::red);
    EXPECT_TRUE(RedNearMiddle(Frame(), 110));
}

TEST(GizmosHeadlessTest, WithoutARendererThatDrawsLinesTheTargetIsTheRecorder) {
    engine::NullRenderer renderer;
    EXPECT_NE(dynamic_cast<GizmoRecorder*>(&Gizmos::Current()), nullptr);
}

}  // namespace
