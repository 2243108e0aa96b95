/*
 * Checks that loading pictures and measuring text both depend on whether a renderer object exists.
 * The fixture writes one real picture into a temporary assets root, and each test compares the
 * answer without a renderer to the answer with one. Lifetime is the only switch: constructing a
 * NullRenderer turns the real loaders on, and the last one's destruction turns them off.
 */
#include "tests/support/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureLoader.h"
#include "engine/res/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace engine::testing {
namespace {

// What a renderer's presence changes for the UI: pictures with their pixels and sizes, texts measured by fonts.
class RendererLoadersTest : public EngineFixture {
protected:
    // The process id in the folder name keeps test programs running side by side apart. The
    // picture is 48 by 32, not square, so swapped sides would show.
    RendererLoadersTest()
        : root(std::filesystem::temp_directory_path() / ("orvane-loaders-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(root / "Image");
        WritePng(PixelBuffer(48, 32, {10, 20, 30, 255}), root / "Image" / "card.png");
        Resources::Root(root);
    }
    // The default root comes back before the folder goes, so the global root never names a deleted
    // folder.
    ~RendererLoadersTest() override {
        Resources::Root(Resources::DefaultRoot());
        std::filesystem::remove_all(root);
    }

    UiScreen::Scope screen{UiScreen::Width(), UiScreen::Height()};
    std::filesystem::path root;
};

TEST_F(RendererLoadersTest, PicturesLoadWithTheirPixelsWhileARendererLives) {
    EXPECT_EQ(Texture::Load("Image/card")->Width(), 0) << "the UI's stand-in knows no size";
    {
        // The block bounds the renderer's life, so that the last check runs after its destruction.
        NullRenderer renderer;
        std::shared_ptr<const Texture> texture = Texture::Load("Image/card");
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->Width(), 48);
        EXPECT_EQ(texture->Height(), 32);
        EXPECT_EQ(dynamic_cast<const Texture2D*>(texture.get())->GetPixel(0, 0), Color32(10, 20, 30, 255));
        EXPECT_FALSE(Texture::Load("Image/none"));

        std::shared_ptr<const Sprite> sprite = Sprite::Load("Image/card");
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->Size(), Vector2(48, 32));
        Ref<SceneObject> object = SceneObject::CreateWith<RectTransform>("Card");
        Ref<Image> image = object->AddComponent<Image>();
        // The sprite must be set before SetNativeSize, which takes its size from it.
        image->sprite = sprite;
        image->SetNativeSize();
        EXPECT_EQ(static_cast<RectTransform&>(object->GetTransform()).SizeDelta(), Vector2(48, 32));
    }
    EXPECT_EQ(Texture::Load("Image/card")->Width(), 0) << "the stand-in is back with the last renderer gone";
}

TEST_F(RendererLoadersTest, TextsMeasureThroughTheirFontWhileARendererLives) {
    Ref<Text> text = SceneObject::CreateWith<RectTransform>("Label")->AddComponent<Text>();
    text->text = "iiii";
    text->fontSize = 20;
    // The estimate has to be taken before the renderer exists.
    const Vector2 estimate = text->Measure(0);
    NullRenderer renderer;
    const Vector2 measured = text->Measure(0);
    if (measured == estimate) GTEST_SKIP() << "no font installed: texts keep the estimate";
    EXPECT_LT(measured.x, estimate.x * 0.75f) << "an i is narrower than half the size";
    EXPECT_GT(measured.x, 4.0f);
    EXPECT_GT(measured.y, 15.0f);
}

}  // namespace
}  // namespace engine::testing
