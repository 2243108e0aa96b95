#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include "tests/engine/audio/AudioFixture.h"

namespace engine::testing {
namespace {

class AudioClipTest : public AudioFixture {};

TEST_F(AudioClipTest, AClipIsFoundByItsPathWithoutExtension) {
    WriteWav("Audio/Se/click", 0.5);
    std::shared_ptr<AudioClip> clip = AudioClip::Load("Audio/Se/click");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Path(), "Audio/Se/click");
    EXPECT_EQ(clip->File().filename(), "click.wav");
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-4f);   // read from the header while silent
    EXPECT_EQ(clip->Chunk(), nullptr);
    EXPECT_EQ(AudioClip::Load("Audio/Se/click"), clip);   // one per file while held
}

TEST_F(AudioClipTest, PathsOutsideTheAssetsAndMissingClipsLoadNothing) {
    WriteWav("Audio/ok", 0.1);
    std::filesystem::create_directories(root.parent_path() / "outside");
    std::filesystem::create_symlink(root.parent_path() / "outside", root / "Audio" / "link");
    std::ofstream(root.parent_path() / "outside" / "secret.wav") << "RIFF";
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {"", "is empty"},
        {"/etc/passwd", "is absolute"},
        {"Audio/../Audio/ok", "has a dot segment"},
        {"Audio//ok", "has an empty segment"},
        {"Audio/ok/", "has an empty segment"},
        {"Audio\\ok", "holds a backslash"},
        {std::string("Audio/ok\0x", 10), "holds a NUL"},
        {"Audio/missing", "no clip [Audio/missing]"},
        {"Audio/link/secret", "leads outside the assets"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        log.Clear();
        EXPECT_EQ(AudioClip::Load(c.path), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
    }
    std::filesystem::remove_all(root.parent_path() / "outside");
}

}  // namespace
}  // namespace engine::testing
