#include "tests/engine/render/GlFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine::testing {
namespace {

// A shipped guide clip drawn through OpenGL on a raw image that covers its 320 x 180 pixels in the middle of the
// 320 x 200 screen (screen y 10..190). ORVANE_VIDEO_SCREENSHOT=FILE also writes the screen as a PNG.
class VideoPlayerRenderTest : public GlFixture {};

TEST_F(VideoPlayerRenderTest, AGuideClipShowsOnItsRawImage) {
    Ref<SceneObject> canvas = SceneObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    Ref<SceneObject> object =
        SceneObject::CreateWith<RectTransform>("VideoRoot", Ref<Transform>(canvas->GetTransform()));
    static_cast<RectTransform&>(object->GetTransform()).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {320, 180});
    Ref<RawImage> image = object->AddComponent<RawImage>();
    Ref<VideoPlayer> player = object->AddComponent<VideoPlayer>();
    player->loop = true;
    ASSERT_TRUE(player->Load("GuideVideo/1005.mp4"));  // the medical kit: a red cross on white, on dark red
    ASSERT_TRUE(player->Decoding());
    AdvanceSeconds(0.2);  // the small cross of the beat
    PixelBuffer p = Frame();
    EXPECT_TRUE(Near(p.At(160, 100), {255, 0, 0, 255}, 40)) << "the cross";
    EXPECT_TRUE(Near(p.At(120, 100), {255, 255, 255, 255}, 30)) << "the kit";
    EXPECT_TRUE(Near(p.At(30, 60), {0x8a, 0x1c, 0x1c, 255}, 30)) << "the background";
    EXPECT_TRUE(Near(p.At(160, 5), {0, 0, 0, 255})) << "below the raw image";
    if (const char* file = std::getenv("ORVANE_VIDEO_SCREENSHOT")) EXPECT_TRUE(renderer->SaveScreenshot(file));

    // The picture follows the clip: half a beat later the cross is wider.
    AdvanceSeconds(0.4);
    p = Frame();
    EXPECT_TRUE(Near(p.At(148, 100), {255, 0, 0, 255}, 40)) << "the wide cross";
    EXPECT_EQ(image->texture, player->Picture());
}

}  // namespace
}  // namespace engine::testing
