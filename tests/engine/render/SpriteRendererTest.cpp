/*
 * Tests a sprite placed in the scene as a flat quad: first the world bounds that its size and
 * rotation produce, then the material it is drawn with. That material combines the sprite's own
 * colour with the tint of the renderer's material.
 */
#include "engine/render/SpriteRenderer.h"

#include "tests/support/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class SpriteRendererTest : public EngineFixture {};

TEST_F(SpriteRendererTest, LiesInItsLocalPlaneAtItsSize) {
    Ref<SceneObject> go = SceneObject::Create("Sign");
    go->GetTransform().Position({1, 0.05f, 2});
    // A quarter turn about x lays the local y axis along world z, so the height of 1.6 appears in
    // z and the bounds have no extent in y.
    go->GetTransform().Rotation(Quaternion::Euler(90, 0, 0));  // flat on the ground
    Ref<SpriteRenderer> sprite = go->AddComponent<SpriteRenderer>();
    sprite->size = {1.6f, 1.6f};
    const Bounds b = sprite->WorldBounds();
    EXPECT_NEAR(b.center.x, 1, 1e-5);
    EXPECT_NEAR(b.center.z, 2, 1e-5);
    EXPECT_NEAR(b.size().x, 1.6f, 1e-5);
    EXPECT_NEAR(b.size().y, 0, 1e-5);
    EXPECT_NEAR(b.size().z, 1.6f, 1e-5);
}

TEST_F(SpriteRendererTest, DrawsItsColourUnlitUnderTheMaterialsTint) {
    Ref<SpriteRenderer> sprite = SceneObject::Create("Sign")->AddComponent<SpriteRenderer>();
    sprite->color = Color(1, 0, 0, 1);
    sprite->GetMaterial()->tint = Color(0.5f, 0.5f, 0.5f, 1);
    const Material& drawn = sprite->SpriteMaterial();
    EXPECT_FALSE(drawn.lit);
    // Colour and tint multiply per channel: (1, 0, 0) times 0.5 gives (0.5, 0, 0), and alpha stays
    // 1.
    EXPECT_EQ(drawn.FinalColor(), Color(0.5f, 0, 0, 1));
    EXPECT_FALSE(drawn.mainTexture) << "no sprite: a plain quad";
    sprite->color = Color(0, 1, 1, 1);
    // This reads the colour before the tint, so the tint still set above does not darken it.
    EXPECT_EQ(sprite->SpriteMaterial().color, Color(0, 1, 1, 1)) << "a colour change shows at once";
}

}  // namespace
}  // namespace engine::testing
