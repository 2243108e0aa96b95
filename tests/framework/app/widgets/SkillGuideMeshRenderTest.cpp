/*
 * Renders one rectangle guide through OpenGL and reads pixels back, to show that the mesh lies on
 * the ground ahead of its origin and vanishes when hidden. A downward camera, a parent with the
 * guide and a child with filter and renderer are set up before the draw. Each check then takes a
 * new frame and probes a pixel off the screen centre.
 */
#include "tests/engine/render/GlFixture.h"
#include "framework/app/widgets/SkillGuideMesh.h"
#include "engine/core/SceneObject.h"
#include "engine/core/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace {

using engine::Ref;

// The guide drawn through OpenGL (under Xvfb), seen from 5 units above: screen up is +z, right is +x.
class SkillGuideMeshRenderTest : public engine::testing::GlFixture {};

TEST_F(SkillGuideMeshRenderTest, TheRectangleGuideDrawsOnTheGroundForwardOfItsOrigin) {
    Ref<engine::Camera> camera = AddCamera({0, 5, 0});
    camera->GetTransform().Rotation(engine::Quaternion::Euler(90, 0, 0));
    Ref<engine::SceneObject> root = engine::SceneObject::Create("guide");
    Ref<engine::SceneObject> area = engine::SceneObject::Create("area", Ref<engine::Transform>(root->GetTransform()));
    area->AddComponent<engine::MeshFilter>();
    Ref<engine::MeshRenderer> renderer = area->AddComponent<engine::MeshRenderer>();
    // Unlit, so the probed pixel is the plain material colour and needs no light in the scene.
    renderer->GetMaterial()->lit = false;
    renderer->GetMaterial()->color = engine::Color::green;
    Ref<SkillGuideMesh> guide = root->AddComponent<SkillGuideMesh>();

    // Covers z from 0 to 2, so the probe at z = 1 hits its middle and z = -1 misses it.
    guide->DrawRectangle({.width = 2, .height = 2});
    engine::PixelBuffer p = Frame();
    // z = 1 stands about 35 pixels above the middle, z = -1 as far below.
    EXPECT_TRUE(engine::testing::Near(p.At(kWidth / 2, kHeight / 2 + 35), {0, 255, 0, 255})) << "forward: the guide";
    EXPECT_TRUE(engine::testing::Near(p.At(kWidth / 2, kHeight / 2 - 35), {0, 0, 0, 255})) << "behind: the ground";

    guide->SetEffActive(false);
    EXPECT_TRUE(engine::testing::Near(Frame().At(kWidth / 2, kHeight / 2 + 35), {0, 0, 0, 255})) << "hidden";
}

}  // namespace
