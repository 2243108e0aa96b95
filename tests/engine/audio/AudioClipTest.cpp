#include "engine/audio/AudioClip.h"

#include "tests/engine/audio/AudioFixture.h"

#include <gtest/gtest.h>

#include <fstream>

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

}  // namespace
}  // namespace engine::testing
