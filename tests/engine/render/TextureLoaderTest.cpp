#include "engine/render/TextureLoader.h"

#include "engine/base/Log.h"
#include "engine/render/PixelBuffer.h"
#include "engine/res/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

class TextureLoaderTest : public ::testing::Test {
protected:
    TextureLoaderTest()
        : root(std::filesystem::temp_directory_path() / ("orvane-textures-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(root / "Image");
        Resources::Root(root);
    }
    ~TextureLoaderTest() override {
        Resources::Root(Resources::DefaultRoot());
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
    TextureLoader& loader = TextureLoader::Global();
    LogCapture log;
};

TEST_F(TextureLoaderTest, PngKeepsItsPixelsWithRowZeroAtTheBottom) {
    PixelBuffer picture(3, 2, {0, 0, 255, 255});
    picture.At(0, 0) = {255, 0, 0, 255};  // bottom left
    picture.At(2, 1) = {0, 255, 0, 128};  // top right
    ASSERT_TRUE(WritePng(picture, root / "Image" / "marks.png"));
    std::shared_ptr<Texture2D> texture = loader.Load("Image/marks");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->GetPixel(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(texture->GetPixel(2, 1), Color32(0, 255, 0, 128));
    EXPECT_EQ(texture->GetPixel(1, 0), Color32(0, 0, 255, 255));
    EXPECT_EQ(texture->Path(), "Image/marks");
    EXPECT_EQ(loader.Load("Image/marks"), texture) << "one texture per path";
}

TEST_F(TextureLoaderTest, PathsLeavingTheRootAreRefusedWithAnError) {
    const char* bad[] = {"/etc/passwd", "../secret", "Image/../../x", "Image//marks",
                         "Image/",      "./Image",   "Image\\marks",  ""};
    for (const char* path : bad) {
        log.Clear();
        EXPECT_FALSE(loader.Load(path)) << path;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << path;
    }
    log.Clear();
    EXPECT_FALSE(loader.Load(std::string_view("Image\0x", 7)));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(TextureLoaderTest, MissingFileGivesNoneQuietlyAndABrokenOneWithAnError) {
    EXPECT_FALSE(loader.Load("Image/absent"));
    EXPECT_EQ(log.Entries().size(), 0u);
    std::ofstream(root / "Image" / "broken.png") << "not a png";
    EXPECT_FALSE(loader.Load("Image/broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "can not be decoded"));
}

TEST_F(TextureLoaderTest, LinkOutOfTheRootIsRefused) {
    const auto outside = root.parent_path() / ("orvane-outside-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(WritePng(PixelBuffer(1, 1), outside));
    std::filesystem::create_symlink(outside, root / "Image" / "link.png");
    EXPECT_FALSE(loader.Load("Image/link"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "outside the assets root"));
    std::filesystem::remove(outside);
}

}  // namespace
}  // namespace engine
