#include "engine/render/Font.h"

#include "tests/engine/res/LinkSwapper.h"
#include "engine/base/Log.h"
#include "engine/res/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// An assets root of its own with a Fonts folder, and a folder beside it that is outside the root.
class FontTest : public ::testing::Test {
protected:
    FontTest()
        : root(fs::temp_directory_path() / ("orvane-fonts-" + std::to_string(getpid()))),
          outside(root.string() + "-outside") {
        fs::create_directories(root / "Fonts");
        fs::create_directories(outside);
        Resources::Root(root);
        font = FontLibrary().Resolve("");  // the installed default font
        if (!font.empty()) fs::copy_file(font, root / "Fonts/Real.ttf");
        // Not a font: a library that opens it gets no face.
        std::ofstream(outside / "secret.ttf") << std::string(4096, 'x');
    }
    ~FontTest() override {
        Resources::Root(Resources::DefaultRoot());
        fs::remove_all(root);
        fs::remove_all(outside);
    }

    fs::path root, outside, font;
    LogCapture log;
};

TEST_F(FontTest, AFontOfTheAssetsIsTheFileChecked) {
    if (font.empty()) GTEST_SKIP() << "no font installed (fonts-wqy-microhei or any fontconfig font)";
    fs::create_symlink(outside / "secret.ttf", root / "Fonts/Linked.ttf");
    {
        FontLibrary fonts;
        EXPECT_EQ(fonts.Resolve("Real"), root / "Fonts/Real.ttf");
        EXPECT_NE(fonts.Face("Real", 16), nullptr);
        // A link out of the root stands for the default font, with the loader's error.
        EXPECT_EQ(fonts.Resolve("Linked"), font);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "res: [Fonts/Linked] leads outside the assets root"));
        EXPECT_NE(fonts.Face("Linked", 16), nullptr);
    }
    int real = 0;
    {
        testing::LinkSwapper swapper(root / "Fonts/Swap.ttf", outside / "secret.ttf", "Real.ttf");
        // Until both names have been met many times, however late the swapper's thread first runs.
        for (int i = 0; i < 200 || swapper.Swaps() < 100; ++i) {
            FontLibrary fonts;  // resolves afresh
            if (fonts.Resolve("Swap") != root / "Fonts/Swap.ttf") continue;
            ASSERT_NE(fonts.Face("Swap", 16), nullptr) << "the file outside the root was read";
            ++real;
        }
    }
    EXPECT_GT(real, 0);
    for (const std::string& error : log.Texts(LogLevel::Error))
        EXPECT_TRUE(error.starts_with("res: [Fonts/Linked]") || error.starts_with("res: [Fonts/Swap] leads outside"))
            << error;
}

}  // namespace
}  // namespace engine
