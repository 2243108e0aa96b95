#include "engine/render/TextureLoader.h"

#include "tests/engine/res/LinkSwapper.h"
#include "engine/base/Log.h"
#include "engine/render/PixelBuffer.h"
#include "engine/res/ResourcePath.h"
#include "engine/res/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

class TextureLoaderTest : public ::testing::Test {
protected:
    TextureLoaderTest()
        : root(std::filesystem::temp_directory_path() / ("orvane-textures-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(root / "Image");
        Resources::Root(root);
        loader.Clear();  // every test uses the same root: none may see the textures of the one before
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

// Every way out of the assets root is refused with one error naming the path, though a picture lies at the end of
// each; the same picture inside the root loads.
TEST_F(TextureLoaderTest, PathsOutOfTheRootAreRefusedWithAnErrorAndLoadNothing) {
    namespace fs = std::filesystem;
    const fs::path outside = root.parent_path() / (root.filename().string() + "-outside");
    fs::create_directories(outside);
    struct RemoveAfter {
        fs::path dir;
        ~RemoveAfter() { fs::remove_all(dir); }
    } removeAfter{outside};
    ASSERT_TRUE(WritePng(PixelBuffer(2, 2, {9, 9, 9, 255}), root / "Image" / "marks.png"));
    fs::copy_file(root / "Image/marks.png", outside / "secret.png");
    fs::create_symlink(outside / "secret.png", root / "Image/link.png");
    fs::create_symlink(outside, root / "Image/out");
    fs::create_symlink("../../" + outside.filename().string() + "/secret.png", root / "Image/relative.png");

    const std::string bad[] = {
        (outside / "secret").string(),                             // absolute
        "../" + outside.filename().string() + "/secret",           // ".." out of the root
        "Image/../../" + outside.filename().string() + "/secret",  // ".." further in
        "Image/link",                                              // a link to a file outside
        "Image/relative",                                          // a relative link climbing out
        "Image/out/secret",                                        // through a linked folder
        std::string("Image/marks\0../../x", 19),                   // NUL: the rest would be cut off
        std::string("Image/marks\0", 12),
    };
    for (const std::string& path : bad) {
        SCOPED_TRACE(PrintablePath(path));
        log.Clear();
        EXPECT_FALSE(loader.Load(path));
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_NE(log.Texts(LogLevel::Error)[0].find(PrintablePath(path)), std::string::npos)
            << log.Texts(LogLevel::Error)[0];
    }
    log.Clear();
    std::shared_ptr<Texture2D> good = loader.Load("Image/marks");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->GetPixel(1, 1), Color32(9, 9, 9, 255));
    EXPECT_TRUE(log.Entries().empty());
}

// The file checked is the file decoded: a name that changes between a link out of the root and a picture inside it
// never yields the picture outside.
TEST_F(TextureLoaderTest, TheFileCheckedIsTheFileRead) {
    namespace fs = std::filesystem;
    const fs::path outside = root.parent_path() / (root.filename().string() + "-outside");
    fs::create_directories(outside);
    ASSERT_TRUE(WritePng(PixelBuffer(1, 1, {0, 255, 0, 255}), root / "Image/real.png"));
    ASSERT_TRUE(WritePng(PixelBuffer(1, 1, {255, 0, 0, 255}), outside / "secret.png"));
    int real = 0;
    {
        testing::LinkSwapper swapper(root / "Image/swap.png", outside / "secret.png", "real.png");
        // Until both names have been met many times, however late the swapper's thread first runs.
        for (int i = 0; i < 3000 || swapper.Swaps() < 1000; ++i) {
            loader.Clear();  // read afresh
            if (std::shared_ptr<Texture2D> texture = loader.Load("Image/swap")) {
                ASSERT_EQ(texture->GetPixel(0, 0), Color32(0, 255, 0, 255)) << "the picture outside the root was read";
                ++real;
            }
        }
    }
    EXPECT_GT(real, 0);
    for (const std::string& error : log.Texts(LogLevel::Error))
        EXPECT_EQ(error.rfind("res: [Image/swap] leads outside the assets root", 0), 0u) << error;
    fs::remove_all(outside);
}

}  // namespace
}  // namespace engine
