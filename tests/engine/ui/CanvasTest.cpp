#include "engine/ui/Canvas.h"

#include "tests/engine/ui/UiFixture.h"
#include "engine/ui/RectTransformUtility.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

namespace engine::testing {
namespace {

using CanvasTest = UiFixture;

// The screen-pixel box of a rectangle of an overlay canvas (whose world is the screen).
Rect ScreenBox(const RectTransform& rect) {
    std::array<Vector3, 4> c;
    rect.GetWorldCorners(c);
    return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
}

void ExpectNear(const Rect& actual, const Rect& expected, const char* what, Vector2 screen) {
    EXPECT_NEAR(actual.x, expected.x, 0.01) << what << " at " << screen.x << " x " << screen.y;
    EXPECT_NEAR(actual.y, expected.y, 0.01) << what << " at " << screen.x << " x " << screen.y;
    EXPECT_NEAR(actual.width, expected.width, 0.01) << what << " at " << screen.x << " x " << screen.y;
    EXPECT_NEAR(actual.height, expected.height, 0.01) << what << " at " << screen.x << " x " << screen.y;
}

TEST_F(CanvasTest, ALayoutAtTheReferenceResolutionScalesToOtherScreensMatchedToHeight) {
    Canvas& canvas = MakeCanvas("Canvas");
    Transform& root = canvas.GetTransform();
    // A button in the top-right corner, a centred panel and a bar along the bottom, as laid out at 1334 x 750.
    RectTransform& corner = MakeRect("Corner", root, {1, 1}, {1, 1}, {-20, -20}, {100, 50});
    corner.Pivot({1, 1});
    RectTransform& panel = MakeRect("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    RectTransform& bar = MakeRect("Bar", root, {0, 0}, {1, 0}, {0, 0}, {0, 40});
    bar.Pivot({0.5f, 0});

    struct Case {
        int width, height;
        float scale;  // screen pixels per canvas unit: the height ratio
    };
    const Case cases[] = {{1334, 750, 1}, {2668, 1500, 2},     {1920, 1080, 1.44f},
                          {1000, 750, 1}, {2400, 1080, 1.44f}, {667, 375, 0.5f}};
    for (const Case& c : cases) {
        UiScreen::SetSize(c.width, c.height);
        Canvas::ForceUpdateCanvases();
        float w = float(c.width), h = float(c.height), s = c.scale;
        Vector2 screen{w, h};
        EXPECT_NEAR(canvas.ScaleFactor(), s, 1e-4) << c.width;
        EXPECT_NEAR(RectOf(canvas).Rect().height, 750, 0.01) << c.width;
        ExpectNear(ScreenBox(corner), Rect::MinMaxRect(w - 120 * s, h - 70 * s, w - 20 * s, h - 20 * s), "corner",
                   screen);
        ExpectNear(ScreenBox(panel), Rect::MinMaxRect(w / 2 - 100 * s, h / 2 - 50 * s, w / 2 + 100 * s, h / 2 + 50 * s),
                   "panel", screen);
        ExpectNear(ScreenBox(bar), Rect(0, 0, w, 40 * s), "bar", screen);
    }
}

TEST_F(CanvasTest, ACameraCanvasFillsTheViewAtItsPlaneDistance) {
    struct Case {
        const char* what;
        bool orthographic;
    };
    for (const Case& c : {Case{"orthographic", true}, Case{"perspective", false}}) {
        Ref<SceneObject> cameraObject = SceneObject::Create(std::string("UICamera ") + c.what);
        cameraObject->GetTransform().Position({0, 100, 0});
        cameraObject->GetTransform().Rotation(Quaternion::Euler(0, 30, 0));
        TestCamera& camera = *cameraObject->AddComponent<TestCamera>();
        camera.orthographic = c.orthographic;
        Canvas& canvas = MakeCanvas(std::string("Canvas ") + c.what, 0, RenderMode::ScreenSpaceCamera, &camera);
        RectTransform& corner = MakeRect("Corner", canvas.GetTransform(), {1, 1}, {1, 1}, {-20, -20}, {100, 50});
        corner.Pivot({1, 1});
        Canvas::ForceUpdateCanvases();

        EXPECT_EQ(canvas.EffectiveRenderMode(), RenderMode::ScreenSpaceCamera) << c.what;
        EXPECT_EQ(canvas.EventCamera(), &camera) << c.what;
        Vector3 screenOfCentre = camera.WorldToScreenPoint(canvas.GetTransform().Position());
        EXPECT_THAT(screenOfCentre, IsWithin(Vector3{667, 375, 100}, 0.05f)) << c.what;
        EXPECT_THAT(canvas.GetTransform().Rotation() * Vector3::forward,
                    NearVec3(cameraObject->GetTransform().Rotation() * Vector3::forward))
            << c.what;
        std::array<Vector3, 4> corners;
        corner.GetWorldCorners(corners);
        EXPECT_THAT(RectTransformUtility::WorldToScreenPoint(&camera, corners[2]), NearPixel({1314, 730})) << c.what;
        EXPECT_THAT(RectTransformUtility::WorldToScreenPoint(&camera, corners[0]), NearPixel({1214, 680})) << c.what;

        // And back: a screen point lands on the rectangle's local point.
        Vector2 local;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(corner, {1264, 705}, &camera, local));
        EXPECT_THAT(local, IsWithin(Vector2{-50, -25}, 0.05f)) << c.what;
        Destroy(canvas.Owner());
        Destroy(*cameraObject);
        StepFrames(1);
    }
}

TEST_F(CanvasTest, ACameraCanvasWithoutACameraWorksAsAnOverlay) {
    Canvas& canvas = MakeCanvas("Canvas", 0, RenderMode::ScreenSpaceCamera);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(canvas.EffectiveRenderMode(), RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas.EventCamera(), nullptr);
    EXPECT_THAT(canvas.GetTransform().Position(), NearVec3({667, 375, 0}));
}

TEST_F(CanvasTest, NestedCanvasesBelongToTheirRootUntilTheyAreRemoved) {
    Canvas& root = MakeCanvas("Root");
    RectTransform& panel = MakeRect("Panel", root.GetTransform());
    Ref<Canvas> nested = panel.Owner().AddComponent<Canvas>();
    EXPECT_TRUE(root.IsRootCanvas());
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(nested->RootCanvas(), Ref<Canvas>(root));
    EXPECT_FLOAT_EQ(nested->ScaleFactor(), root.ScaleFactor());

    root.Enabled(false);  // a disabled canvas above does not count
    EXPECT_TRUE(nested->IsRootCanvas());
    root.Enabled(true);
    Destroy(Ref<Component>(nested));
    StepFrames(1);
    EXPECT_FALSE(nested);
    EXPECT_EQ(Canvas::Nearest(panel), Ref<Canvas>(root));
    EXPECT_EQ(Canvas::EnabledCanvases().size(), 1u);
}

}  // namespace
}  // namespace engine::testing
