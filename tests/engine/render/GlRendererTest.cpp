/*
 * Draws small scenes through OpenGL and checks the pixels read back. The tests place objects and
 * cameras, call Frame() to step the engine once and copy the screen, then compare chosen pixels
 * with a tolerance. Between them they cover lighting, unlit sprites, layers and culling masks,
 * viewports, clear flags and drawing into a texture. Cameras from AddCamera clear to a solid
 * colour, so a pixel that nothing covers has a known value.
 */
#include "tests/engine/render/GlFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureLoader.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class GlRendererTest : public GlFixture {};

// A red box turned so that three faces show, under a sun from the upper left front.
Ref<SceneObject> AddLitBox(Color colour) {
    Ref<SceneObject> box = Primitives::Create(PrimitiveType::Box);
    box->GetTransform().Rotation(Quaternion::Euler(25, 40, 0));
    box->GetComponent<MeshRenderer>()->GetMaterial()->color = colour;
    Ref<SceneObject> sun = SceneObject::Create("Sun");
    sun->GetTransform().Rotation(Quaternion::Euler(40, 60, 0));
    sun->AddComponent<Light>();
    return box;
}

TEST_F(GlRendererTest, LitBoxInFrontOfCameraShowsShadedFacesOverTheBackground) {
    AddCamera({0, 0, -3});
    AddLitBox(Color::red);

    PixelBuffer pixels = Frame();
    ASSERT_EQ(pixels.width, kWidth);
    ASSERT_EQ(pixels.height, kHeight);
    EXPECT_TRUE(Near(pixels.At(5, 5), {0, 0, 0, 255})) << "corner shows the background";
    // Every box pixel is pure red at some brightness; the faces differ, as the light falls on each at its angle.
    int minRed = 255, maxRed = 0, boxPixels = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color32 p = pixels.At(x, y);
            // The background is black, so any red marks the box. This relies on ambient light: a
            // face left fully black would be skipped here and never reach minRed.
            if (p.r == 0) continue;
            ++boxPixels;
            EXPECT_LE(std::max(p.g, p.b), 2) << "at " << x << ", " << y;
            minRed = std::min<int>(minRed, p.r);
            maxRed = std::max<int>(maxRed, p.r);
        }
    // A twentieth of the 320 x 200 screen is 3200 pixels, enough to show that the box was not
    // drawn as a speck.
    EXPECT_GT(boxPixels, kWidth * kHeight / 20);
    EXPECT_TRUE(pixels.At(kWidth / 2, kHeight / 2).r > 0) << "the box covers the centre";
    EXPECT_GT(maxRed, 150) << "a face turned to the sun is bright";
    EXPECT_GT(maxRed - minRed, 40) << "faces at other angles to the sun are darker";
    EXPECT_GE(minRed, 40) << "ambient light keeps the darkest face from black";
}

TEST_F(GlRendererTest, AFlatSpriteShowsItsColourUnlitOverItsSizeAndOnlyToCamerasOfItsLayer) {
    // A camera 10 m up looking straight down, as a map camera does; the sprite lies flat on the ground.
    Ref<Camera> camera = AddCamera({0, 10, 0});
    camera->GetTransform().Rotation(Quaternion::Euler(90, 0, 0));
    // A mask has one bit for each layer, so this camera sees layer 9 and nothing else.
    camera->cullingMask = 1 << 9;
    Ref<SceneObject> sign = SceneObject::Create("MapSign");
    sign->Layer(9);
    sign->GetTransform().Rotation(Quaternion::Euler(90, 0, 0));
    Ref<SpriteRenderer> sprite = sign->AddComponent<SpriteRenderer>();
    sprite->color = Color(0, 1, 1, 1);
    sprite->size = {2, 2};
    // The sun shines on the scene so that a sprite drawn with lighting by mistake would not keep
    // its exact colour.
    Ref<SceneObject> sun = SceneObject::Create("Sun");
    sun->GetTransform().Rotation(Quaternion::Euler(40, 60, 0));
    sun->AddComponent<Light>();

    PixelBuffer pixels = Frame();
    EXPECT_TRUE(Near(pixels.At(kWidth / 2, kHeight / 2), {0, 255, 255, 255})) << "unlit: the colour as it is";
    EXPECT_TRUE(Near(pixels.At(5, 5), {0, 0, 0, 255})) << "2 m seen from 10 m covers the middle only";
    // Only the layer changes; bit 9 of the mask no longer matches, so the centre falls back to the
    // black background.
    sign->Layer(0);
    pixels = Frame();
    EXPECT_TRUE(Near(pixels.At(kWidth / 2, kHeight / 2), {0, 0, 0, 255})) << "another layer: not seen";
}

TEST_F(GlRendererTest, CullingMaskViewportAndDepthOnlyClearComposeTwoCameras) {
    // World camera: everything but layer 5, full screen, blue background.
    Ref<Camera> world = AddCamera({0, 0, -3}, Color::blue);
    world->cullingMask = ~(1 << 5);
    // The box stands at the origin, in view of both cameras, so the masks alone decide which of
    // them draws it.
    Ref<SceneObject> hidden = Primitives::Create(PrimitiveType::Box);
    hidden->Layer(5);
    // There is no light in this scene; unlit, the box shows its plain white.
    hidden->GetComponent<MeshRenderer>()->GetMaterial()->lit = false;
    // Overlay camera: only layer 5, right half, depth only, drawn after the world camera.
    Ref<SceneObject> overlayObject = SceneObject::Create("Overlay");
    overlayObject->GetTransform().Position({0, 0, -3});
    Ref<Camera> overlay = overlayObject->AddComponent<Camera>();
    overlay->clearFlags = CameraClearFlags::Depth;
    overlay->cullingMask = 1 << 5;
    overlay->rect = Rect(0.5f, 0, 0.5f, 1);
    overlay->depth = 1;

    PixelBuffer pixels = Frame();
    // The samples are x = 80 and x = 240, the middle of each screen half. The overlay's view is
    // centred on 240, so the box appears there and not at the screen's centre.
    EXPECT_TRUE(Near(pixels.At(kWidth / 4, kHeight / 2), {0, 0, 255, 255})) << "left half: world camera only";
    EXPECT_TRUE(Near(pixels.At(3 * kWidth / 4, kHeight / 2), {255, 255, 255, 255}))
        << "right half: the layer-5 box, unlit white, over the kept background";
    // This corner is inside the overlay's viewport but off the box. A colour clear by the overlay
    // would have painted over the blue.
    EXPECT_TRUE(Near(pixels.At(kWidth - 3, 3), {0, 0, 255, 255})) << "depth-only clear kept the colour";
}

TEST_F(GlRendererTest, CameraDrawsIntoRenderTextureThatAMaterialShows) {
    // A camera looking at a green unlit quad draws into a texture; the screen camera shows that texture on a box.
    Ref<SceneObject> quad = Primitives::Create(PrimitiveType::Quad);
    // Far from the box at the origin, so neither camera has the other's object in front of it.
    quad->GetTransform().Position({100, 0, 0});
    quad->Layer(6);
    auto green = quad->GetComponent<MeshRenderer>()->GetMaterial();
    green->color = Color::green;
    green->lit = false;
    Ref<SceneObject> viewObject = SceneObject::Create("View");
    // A quad faces -z, so the camera stands on that side and looks along +z at its front.
    viewObject->GetTransform().Position({100, 0, -0.5f});
    Ref<Camera> view = viewObject->AddComponent<Camera>();
    view->cullingMask = 1 << 6;
    auto texture = std::make_shared<RenderTexture>(32, 32, 16);
    view->TargetTexture(texture);

    Ref<Camera> screen = AddCamera({0, 0, -3});
    // Without layer 6 the screen camera cannot draw the quad itself; green can reach the screen
    // only through the texture.
    screen->cullingMask = ~(1 << 6);
    Ref<SceneObject> box = Primitives::Create(PrimitiveType::Box);
    auto shown = box->GetComponent<MeshRenderer>()->GetMaterial();
    shown->mainTexture = texture;
    shown->lit = false;

    // One frame is enough, since cameras with a texture target draw before those of the screen.
    PixelBuffer pixels = Frame();
    EXPECT_TRUE(Near(pixels.At(kWidth / 2, kHeight / 2), {0, 255, 0, 255}));
    PixelBuffer drawn;
    // Reading the texture directly tells a failure to draw into it from a failure to show it on
    // the box.
    ASSERT_TRUE(renderer->ReadTexture(*texture, drawn));
    EXPECT_EQ(drawn.width, 32);
    EXPECT_TRUE(Near(drawn.At(16, 16), {0, 255, 0, 255}));
}

}  // namespace
}  // namespace engine::testing
