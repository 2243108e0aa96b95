/*
 * Checks how a camera maps points between world, viewport and screen, which pixel area and aspect
 * it draws with, and in what order cameras are listed. The fixture fixes the screen at 800 x 400,
 * and the expected pixels follow from that size and the camera's viewport, a rectangle in
 * fractions of its target. A texture target takes the place of the screen as the source of the
 * pixel size.
 */
#include "engine/render/Camera.h"

#include "tests/support/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UiScreen.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class CameraTest : public EngineFixture {
protected:
    UiScreen::Scope screen{800, 400};

    Ref<Camera> Make(const char* name, Vector3 position = Vector3::zero) {
        Ref<SceneObject> o = SceneObject::Create(name);
        o->GetTransform().Position(position);
        return o->AddComponent<Camera>();
    }
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughTheWorldForBothProjectionsAndViewports) {
    struct Case {
        const char* what;
        bool orthographic;
        Rect viewport;
    };
    // Viewport y counts from the bottom: the top left quarter starts at y 0.5, and the right half
    // covers pixels 400 to 800.
    const Case cases[] = {{"perspective, full", false, {0, 0, 1, 1}},
                          {"perspective, right half", false, {0.5f, 0, 0.5f, 1}},
                          {"orthographic, full", true, {0, 0, 1, 1}},
                          {"orthographic, top left quarter", true, {0, 0.5f, 0.5f, 0.5f}}};
    for (const Case& c : cases) {
        Ref<Camera> camera = Make("Cam", {1, 2, -10});
        camera->GetTransform().Rotation(Quaternion::Euler(10, 20, 0));
        camera->orthographic = c.orthographic;
        camera->rect = c.viewport;
        // The z of a screen point is its distance ahead of the camera. (10, 20) lies outside the
        // right half viewport, yet must still map there and back.
        for (Vector3 screen : {Vector3{10, 20, 5}, Vector3{700, 390, 40}, Vector3{400, 200, 1}}) {
            const Vector3 world = camera->ScreenToWorldPoint(screen);
            ExpectNear(camera->WorldToScreenPoint(world), screen, 0.05f, c.what);
        }
        Destroy(Ref<SceneObject>(camera->Owner()));
        StepFrames(1);
    }
}

TEST_F(CameraTest, APointAheadLandsOnTheViewportCentreAtItsDistance) {
    Ref<Camera> camera = Make("Cam", {0, 0, -10});
    camera->rect = Rect(0.5f, 0, 0.5f, 1);
    const Vector3 screen = camera->WorldToScreenPoint({0, 0, 5});
    // The half starts at 400 and is 400 wide, so its centre is 400 + 200 = 600; the distance is 5
    // - (-10) = 15.
    ExpectNear(screen, {600, 200, 15}, 1e-3f, "centre of the right half");
    EXPECT_FLOAT_EQ(camera->Aspect(), 1.0f);
    EXPECT_EQ(camera->PixelRect(), Rect(400, 0, 400, 400));
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    Ref<Camera> camera = Make("Cam");
    camera->orthographic = true;
    camera->orthographicSize = 3;
    // 800 x 400: half width = 3 * 2 = 6.
    ExpectNear(camera->WorldToViewportPoint({6, 3, 7}), {1, 1, 7}, 1e-4f, "top right corner");
    ExpectNear(camera->ViewportToWorldPoint({0, 0, 2}), {-6, -3, 2}, 1e-4f, "bottom left corner");
}

TEST_F(CameraTest, TextureTargetSetsThePixelSize) {
    Ref<Camera> camera = Make("Cam");
    camera->TargetTexture(std::make_shared<RenderTexture>(64, 32));
    EXPECT_EQ(camera->PixelRect(), Rect(0, 0, 64, 32));
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    // A set aspect overrides the target's own 64 / 32 = 2 until ResetAspect brings that back.
    camera->Aspect(0.5f);
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);
    EXPECT_THROW(camera->Aspect(0), InvalidArgument);
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
}

TEST_F(CameraTest, CamerasDrawTextureTargetsFirstThenByDepthAndMainIsFoundByName) {
    Ref<Camera> ui = Make("UICamera");
    ui->depth = 5;
    Ref<Camera> main = Make("Main Camera");
    main->depth = -1;
    Ref<Camera> preview = Make("ModelViewCamera");
    preview->depth = 10;
    preview->TargetTexture(std::make_shared<RenderTexture>(16, 16));
    Ref<Camera> off = Make("Off");
    off->Enabled(false);
    std::vector<Ref<Camera>> all;
    Camera::AllCameras(all);
    // The preview has the highest depth, 10, yet comes first for its texture target. The screen
    // cameras follow from low to high, -1 before 5, and the disabled one is left out.
    EXPECT_EQ(all, (std::vector<Ref<Camera>>{preview, main, ui}));
    EXPECT_EQ(Camera::Main(), main);
    main->Enabled(false);
    // With the main camera disabled, no other enabled camera stands in for it.
    EXPECT_FALSE(Camera::Main());
}

}  // namespace
}  // namespace engine::testing
