#include "engine/audio/AudioClip.h"

#include "tests/engine/audio/AudioFixture.h"
#include "tests/engine/res/LinkSwapper.h"
#include "engine/base/Log.h"
#include "engine/res/ResourcePath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine::testing {
namespace {

class AudioClipTest : public AudioFixture {};

TEST_F(AudioClipTest, AClipIsFoundByItsPathWithoutExtension) {
    WriteWav("Audio/Se/click", 0.5);
    std::shared_ptr<AudioClip> clip = AudioClip::Load("Audio/Se/click");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Path(), "Audio/Se/click");
    EXPECT_EQ(clip->File().filename(), "click.wav");
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-4f);  // read from the header while silent
    EXPECT_EQ(clip->Chunk(), nullptr);
    EXPECT_EQ(AudioClip::Load("Audio/Se/click"), clip);  // one per file while held
}

TEST_F(AudioClipTest, MissingAndRefusedClipsLoadNothing) {
    EXPECT_EQ(AudioClip::Load("Audio/missing"), nullptr);
    EXPECT_TRUE(log.Entries().empty());  // missing: quiet, as every resource
    EXPECT_EQ(AudioClip::Load("../outside"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);  // refused by the loader's path rules
    std::ofstream(root / "Audio" / "broken.wav") << "not a sound";
    EXPECT_EQ(AudioClip::Load("Audio/broken")->Length(), 0.0f);  // silent: nothing is decoded, its length unknown
}

// Every way out of the assets root is refused with one error naming the path, though a sound lies at the end of each;
// the same sound inside the root loads.
TEST_F(AudioClipTest, PathsOutOfTheRootAreRefusedWithAnErrorAndLoadNothing) {
    namespace fs = std::filesystem;
    const fs::path outside = root.parent_path() / (root.filename().string() + "-outside");
    fs::create_directories(outside);
    struct RemoveAfter {
        fs::path dir;
        ~RemoveAfter() { fs::remove_all(dir); }
    } removeAfter{outside};
    WriteWav("Audio/Se/click", 0.5);
    fs::copy_file(root / "Audio/Se/click.wav", outside / "secret.wav");
    fs::create_symlink(outside / "secret.wav", root / "Audio/Se/link.wav");
    fs::create_symlink(outside, root / "Audio/out");
    fs::create_symlink("../../../" + outside.filename().string() + "/secret.wav", root / "Audio/Se/relative.wav");

    const std::string outsideStem = (outside / "secret").string();
    const std::string bad[] = {
        outsideStem,                                               // absolute
        "../" + outside.filename().string() + "/secret",           // ".." out of the root
        "Audio/../../" + outside.filename().string() + "/secret",  // ".." further in
        "Audio/Se/link",                                           // a link to a file outside
        "Audio/Se/relative",                                       // a relative link climbing out
        "Audio/out/secret",                                        // through a linked folder
        std::string("Audio/Se/click\0../../x", 22),                // NUL: the rest would be cut off
        std::string("Audio/Se/click\0", 15),
        "Audio\\Se\\click",  // backslashes
    };
    for (const std::string& path : bad) {
        SCOPED_TRACE(PrintablePath(path));
        log.Clear();
        EXPECT_EQ(AudioClip::Load(path), nullptr);
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_NE(log.Texts(LogLevel::Error)[0].find(PrintablePath(path)), std::string::npos)
            << log.Texts(LogLevel::Error)[0];
    }
    log.Clear();
    std::shared_ptr<AudioClip> good = AudioClip::Load("Audio/Se/click");
    ASSERT_TRUE(good);
    EXPECT_NEAR(good->Length(), 0.5f, 1e-4f);
    EXPECT_TRUE(log.Entries().empty());
}

// The file checked is the file decoded: a name that changes between a link out of the root and a sound inside it never
// yields the sound outside.
TEST_F(AudioClipTest, TheFileCheckedIsTheFileRead) {
    namespace fs = std::filesystem;
    const fs::path outside = root.parent_path() / (root.filename().string() + "-outside");
    fs::create_directories(outside);
    WriteWav("Audio/Se/real", 0.25);
    WriteWav("Audio/secret", 0.75);
    fs::rename(root / "Audio/secret.wav", outside / "secret.wav");
    int real = 0;
    {
        LinkSwapper swapper(root / "Audio/Se/swap.wav", outside / "secret.wav", "real.wav");
        // Until both names have been met many times, however late the swapper's thread first runs.
        for (int i = 0; i < 3000 || swapper.Swaps() < 1000; ++i) {
            std::shared_ptr<AudioClip> clip = AudioClip::Load("Audio/Se/swap");  // dropped at once: read afresh
            if (clip) {
                ASSERT_NEAR(clip->Length(), 0.25f, 1e-4f) << "the sound outside the root was read";
                ++real;
            }
        }
    }
    EXPECT_GT(real, 0);
    for (const std::string& error : log.Texts(LogLevel::Error))
        EXPECT_EQ(error.rfind("res: [Audio/Se/swap] leads outside the assets root", 0), 0u) << error;
    fs::remove_all(outside);
}

}  // namespace
}  // namespace engine::testing
