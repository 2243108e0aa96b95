/*
 * Draws UI scenes through the real GL renderer and checks the pixels that come out. Each test
 * builds a canvas with graphics at known places, calls Frame to get the screen's pixels, then
 * samples single points or counts the pixels that match a colour. Together they cover rects,
 * fills, text, blending, masks, textures and the three ways a canvas reaches the screen: as an
 * overlay, through a camera, or standing in the world. Pixel rows count from the bottom, as the
 * UI's y axis does, so canvas positions convert to pixels by adding (160, 100).
 */
#include "tests/engine/render/GlFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// Pixels of the UI drawn through OpenGL into a 320 x 200 screen. Overlay canvases without a scaler: one canvas
// unit is one pixel and the canvas's centre is the screen's (160, 100).
class UiRenderTest : public GlFixture {
protected:
    // A layer index, not a mask: culling masks need 1 << 5, which is 32.
    static constexpr int kUiLayer = 5;

    // The render mode is left at its default, so the tests that need a camera or world canvas
    // build their own instead.
    RectTransform& Canvas2D() {
        Ref<SceneObject> object = SceneObject::CreateWith<RectTransform>("Canvas");
        object->AddComponent<Canvas>();
        return static_cast<RectTransform&>(object->GetTransform());
    }

    // Creates a child object with one graphic of type G. Anchors and pivot sit in the middle, so
    // centre is the offset from the parent's centre, in the parent's units. The result is a
    // reference into the scene and must not be used after the object is destroyed.
    template <class G>
    G& Add(const std::string& name, Transform& parent, Vector2 centre, Vector2 size, Color colour) {
        Ref<SceneObject> object = SceneObject::CreateWith<RectTransform>(name, Ref<Transform>(parent));
        static_cast<RectTransform&>(object->GetTransform()).Place({0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
        Ref<G> graphic = object->AddComponent<G>();
        graphic->color = colour;
        return *graphic;
    }

    // Pixels in [x0, x1) x [y0, y1) for which test holds.
    template <class Test>
    static int Count(const PixelBuffer& p, int x0, int y0, int x1, int y1, Test test) {
        // The bounds are not clamped, so callers must stay within the buffer. As the upper bounds
        // are excluded, ranges that share an edge, such as 120 to 160 and 160 to 200, count no
        // pixel twice.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(p.At(x, y)) ? 1 : 0;
        return n;
    }
};

TEST_F(UiRenderTest, ColouredImageCoversExactlyItsRect) {
    RectTransform& canvas = Canvas2D();
    // The centre lands at (160 - 100, 100 + 50) = (60, 150), and half the size reaches 30 and 20
    // pixels from there.
    Add<Image>("Red", canvas, {-100, 50}, {60, 40}, Color::red);  // screen x 30..90, y 130..170
    PixelBuffer p = Frame();
    EXPECT_TRUE(Near(p.At(60, 150), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(p.At(31, 131), {255, 0, 0, 255})) << "inner corner";
    EXPECT_TRUE(Near(p.At(88, 168), {255, 0, 0, 255})) << "inner corner";
    EXPECT_TRUE(Near(p.At(28, 150), {0, 0, 0, 255})) << "left of it";
    EXPECT_TRUE(Near(p.At(92, 150), {0, 0, 0, 255})) << "right of it";
    EXPECT_TRUE(Near(p.At(60, 172), {0, 0, 0, 255})) << "above it";
    EXPECT_TRUE(Near(p.At(60, 127), {0, 0, 0, 255})) << "below it";
    // The total of 2400 also catches stray red pixels anywhere the samples above do not look.
    EXPECT_EQ(Count(p, 0, 0, kWidth, kHeight, [](Color32 c) { return c.r > 128; }), 60 * 40);
}

TEST_F(UiRenderTest, HalfFillCoversHalfOfItsImage) {
    RectTransform& canvas = Canvas2D();
    struct Case {
        // What fillOrigin means depends on the method: 0 is the left edge for Horizontal but the
        // bottom for Radial360, and 1 is the top for Vertical.
        FillMethod method;
        int origin;
        const char* what;
    };
    const Case cases[] = {{FillMethod::Horizontal, 0, "horizontal from the left"},
                          {FillMethod::Vertical, 1, "vertical from the top"},
                          {FillMethod::Radial360, 0, "radial from the bottom"}};
    for (const Case& c : cases) {
        Image& image = Add<Image>("Fill", canvas, {0, 0}, {80, 40}, Color::green);  // x 120..200, y 80..120
        image.type = ImageType::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = 0.5f;
        PixelBuffer p = Frame();
        auto green = [](Color32 px) { return px.g > 128; };
        const int total = Count(p, 0, 0, kWidth, kHeight, green);
        // Half of 3200 pixels is 1600. The slack of 80 is for the radial fill; the straight fills
        // are held to exact counts below.
        EXPECT_NEAR(total, 80 * 40 / 2, 80) << c.what;
        if (c.method == FillMethod::Horizontal) {
            EXPECT_EQ(Count(p, 120, 80, 160, 120, green), 40 * 40) << "the left half is all filled";
            EXPECT_EQ(Count(p, 160, 80, 200, 120, green), 0) << "the right half is empty";
        } else if (c.method == FillMethod::Vertical) {
            EXPECT_EQ(Count(p, 120, 100, 200, 120, green), 80 * 20) << "the top half is all filled";
            EXPECT_EQ(Count(p, 120, 80, 200, 100, green), 0);
        } else {
            // Clockwise from the bottom: half a turn sweeps the left half.
            EXPECT_GT(Count(p, 120, 80, 160, 120, green), 40 * 40 - 60);
            // The sweep's edge runs along the vertical middle, which is 40 pixels high, so 60
            // allows for a column of edge pixels on the wrong side and little more.
            EXPECT_LT(Count(p, 160, 80, 200, 120, green), 60);
        }
        // Each case draws in the same place, so the old image has to be gone before the next one
        // is counted. The frame step lets the destruction take effect; image must not be used
        // after this.
        Destroy(Ref<SceneObject>(image.Owner()));
        StepFrames(1);
    }
}

TEST_F(UiRenderTest, ChineseTextDrawsGlyphPixelsInsideItsRect) {
    RectTransform& canvas = Canvas2D();
    Text& text = Add<Text>("Title", canvas, {0, -40}, {200, 60}, Color::white);  // x 60..260, y 30..90
    text.text = "开始游戏";
    text.fontSize = 40;
    text.alignment = TextAnchor::MiddleCenter;
    PixelBuffer p = Frame();
    // The threshold lies well below white so that partly covered pixels at the glyph edges count
    // as ink too.
    auto ink = [](Color32 c) { return c.r > 100; };
    const int inside = Count(p, 60, 30, 260, 90, ink);
    EXPECT_GT(inside, 400) << "four glyphs of 40 pixels leave a good deal of ink";
    EXPECT_LT(inside, 200 * 60 / 2) << "glyphs, not a filled box";
    // The whole screen holds as much ink as the rect alone, so none can lie outside it.
    EXPECT_EQ(Count(p, 0, 0, kWidth, kHeight, ink), inside) << "nothing outside the rect";
    // The text is centred: about as much ink left of the middle as right of it.
    const int left = Count(p, 60, 30, 160, 90, ink), right = Count(p, 160, 30, 260, 90, ink);
    EXPECT_NEAR(left, right, inside / 4);
}

TEST_F(UiRenderTest, AlphaBlendsOverWhatIsBelowAndMasksClipChildren) {
    RectTransform& canvas = Canvas2D();
    Add<Image>("White", canvas, {-80, 0}, {60, 60}, Color::white);
    // Added after the white image under the same parent, and therefore drawn over it.
    Add<Image>("HalfBlue", canvas, {-80, 0}, {60, 60}, Color(0, 0, 1, 0.5f));  // over the white one
    // Fully transparent, so the frame adds no colour of its own and only its rect matters, as the
    // mask for its children.
    Image& frame = Add<Image>("Frame", canvas, {80, 0}, {40, 40}, Color(0, 0, 0, 0));
    frame.Owner().AddComponent<RectMask2D>();
    // Without the mask this would reach from 190 to 290 across and from 50 to 150 up.
    Add<Image>("Big", frame.GetTransform(), {0, 0}, {100, 100}, Color::yellow);  // clipped to 220..260, 80..120
    PixelBuffer p = Frame();
    // Half of blue plus half of white: red and green come to 127.5, and blue stays at 255.
    EXPECT_TRUE(Near(p.At(80, 100), {128, 128, 255, 255}, 3)) << "half blue over white";
    auto yellow = [](Color32 c) { return c.r > 200 && c.g > 200 && c.b < 60; };
    EXPECT_EQ(Count(p, 0, 0, kWidth, kHeight, yellow), 40 * 40);
    // Equal counts here and over the whole screen show that the mask's rect is filled completely
    // and nothing leaks past it.
    EXPECT_EQ(Count(p, 220, 80, 260, 120, yellow), 40 * 40);
}

TEST_F(UiRenderTest, RawImageShowsItsTextureTheRightWayUp) {
    RectTransform& canvas = Canvas2D();
    PixelBuffer pixels(2, 2, {0, 0, 255, 255});
    // Row 0 is the bottom one, so (0, 1) is the top left. A single odd pixel reveals a flip in
    // either direction.
    pixels.At(0, 1) = {255, 0, 0, 255};  // top left red, the rest blue
    auto texture = std::make_shared<Texture2D>(std::move(pixels));
    // Each texture pixel covers 20 by 20 screen pixels; point filtering keeps those blocks in one
    // flat colour instead of blending towards their neighbours.
    texture->Filter(FilterMode::Point);
    RawImage& raw = Add<RawImage>("Raw", canvas, {0, 0}, {40, 40}, Color::white);  // x 140..180, y 80..120
    raw.texture = texture;
    PixelBuffer p = Frame();
    EXPECT_TRUE(Near(p.At(150, 110), {255, 0, 0, 255})) << "top left";
    EXPECT_TRUE(Near(p.At(170, 110), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(p.At(150, 90), {0, 0, 255, 255}));
}

TEST_F(UiRenderTest, UiCameraDrawsItsCanvasAndA3DObjectPlacedInFrontOfAScreen) {
    // The UI camera: orthographic over the screen, clearing depth only, drawing the UI layer.
    Ref<SceneObject> cameraObject = SceneObject::Create("UICamera");
    cameraObject->Layer(kUiLayer);
    Ref<Camera> camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    // The orthographic size is half the visible height: 100 units up and 100 down fill the 200
    // pixels.
    camera->orthographicSize = kHeight / 2.0f;  // one world unit per pixel at the canvas
    // Keeping the colours lets the grey of the world camera show wherever the UI draws nothing.
    camera->clearFlags = CameraClearFlags::Depth;
    camera->cullingMask = 1 << kUiLayer;
    camera->farClipPlane = 5000;
    Ref<Camera> world = AddCamera({0, 0, -1000}, Color(0.2f, 0.2f, 0.2f, 1));  // behind everything, grey
    // With an empty mask this camera draws no objects and contributes only its background, 0.2 *
    // 255 = 51 per channel.
    world->cullingMask = 0;
    // The lower depth makes it draw first; drawn later, its clear would wipe out the UI.
    world->depth = -1;

    Ref<SceneObject> canvasObject = SceneObject::CreateWith<RectTransform>("Canvas3D");
    canvasObject->Layer(kUiLayer);
    Ref<Canvas> canvas = canvasObject->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 100;
    auto& root = static_cast<RectTransform&>(canvasObject->GetTransform());
    Image& screen = Add<Image>("Screen", root, {0, 0}, {200, 120}, Color::blue);  // x 60..260, y 40..160
    screen.Owner().Layer(kUiLayer);
    // A lit white box under the screen, 40 units across, nearer to the camera than the screen's plane.
    Ref<SceneObject> box = Primitives::Create(PrimitiveType::Box, Ref<Transform>(screen.GetTransform()));
    box->Layer(kUiLayer);
    // The canvas plane is 100 units from the camera, so the box's centre is 50 away and its sides
    // reach from 30 to 70, wholly in front of the screen.
    box->GetTransform().LocalPosition({0, 0, -50});
    box->GetTransform().LocalScale({40, 40, 40});
    Ref<SceneObject> sun = SceneObject::Create("Sun");
    sun->AddComponent<Light>();  // straight along +z: the box's face towards the camera is fully lit

    PixelBuffer p = Frame();
    EXPECT_TRUE(Near(p.At(10, 10), {51, 51, 51, 255})) << "the world camera's background stays";
    EXPECT_TRUE(Near(p.At(80, 60), {0, 0, 255, 255})) << "the screen's image";
    EXPECT_TRUE(Near(p.At(160, 100), {255, 255, 255, 255})) << "the box in front of it, lit";
    // The box covers x 140 to 180, so 130 lies just beside it, on the blue image.
    EXPECT_TRUE(Near(p.At(130, 100), {0, 0, 255, 255})) << "the box is 40 across";
}

TEST_F(UiRenderTest, RawImageShowsWhatACameraDrewIntoARenderTexture) {
    // A model preview: a camera far away draws a green quad into a texture that a raw image shows.
    Ref<SceneObject> model = Primitives::Create(PrimitiveType::Quad);
    model->GetTransform().Position({200, 0, 0});
    // Only the preview camera needs this layer: its mask, 1 << 8, lets through this model and
    // nothing from layer 0.
    model->Layer(8);
    auto green = model->GetComponent<MeshRenderer>()->GetMaterial();
    green->color = Color::green;
    // Unlit, so the green comes out at full strength in a scene that has no light.
    green->lit = false;
    Ref<SceneObject> viewObject = SceneObject::Create("ModelViewCamera");
    viewObject->GetTransform().Position({200, 0, -0.5f});
    Ref<Camera> view = viewObject->AddComponent<Camera>();
    view->cullingMask = 1 << 8;
    view->clearFlags = CameraClearFlags::SolidColor;
    view->backgroundColor = Color::clear;
    auto target = std::make_shared<RenderTexture>(64, 64, 16);
    view->TargetTexture(target);

    RectTransform& canvas = Canvas2D();
    RawImage& raw = Add<RawImage>("Preview", canvas, {0, 0}, {60, 60}, Color::white);  // x 130..190, y 70..130
    raw.texture = target;
    // One Frame call has to do both: the preview camera fills the texture, then the canvas shows
    // it.
    PixelBuffer p = Frame();
    EXPECT_TRUE(Near(p.At(160, 100), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(p.At(120, 100), {0, 0, 0, 255})) << "beside the raw image";
}

TEST_F(UiRenderTest, WorldSpaceCanvasIsDrawnByTheCamerasThatSeeItsLayer) {
    Ref<Camera> camera = AddCamera({0, 0, -10});
    Ref<SceneObject> canvasObject = SceneObject::CreateWith<RectTransform>("HeadPanel");
    Ref<Canvas> canvas = canvasObject->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    auto& root = static_cast<RectTransform&>(canvasObject->GetTransform());
    root.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    // The bar's 100 by 50 units thus become 1 by 0.5 metres in the world.
    root.LocalScale({0.01f, 0.01f, 0.01f});  // 100 canvas units make one metre
    Add<Image>("Bar", root, {0, 0}, {100, 50}, Color::red);
    PixelBuffer p = Frame();
    EXPECT_TRUE(Near(p.At(kWidth / 2, kHeight / 2), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(p.At(kWidth / 2, kHeight / 2 + 20), {0, 0, 0, 255})) << "half a metre high: 17 pixels";

    // ~1 clears bit 0 and leaves the other layers visible. The canvas must vanish, which shows
    // that it is drawn through this camera and not as an overlay.
    camera->cullingMask = ~1;  // the canvas is on layer 0
    p = Frame();
    EXPECT_TRUE(Near(p.At(kWidth / 2, kHeight / 2), {0, 0, 0, 255}));
}

}  // namespace
}  // namespace engine::testing
