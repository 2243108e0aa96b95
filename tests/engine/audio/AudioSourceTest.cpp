/*
 * Checks what an AudioSource reports while it plays, pauses, stops and is switched off, mostly
 * without a sound device. In silence the source times its clip by engine frames of 0.125 s, so the
 * tests step frames to reach the end of a sound. The last test opens the mixer on a dummy driver
 * and runs the same calls against real channels. The fixture writes the clips first, because they
 * are loaded from disk by path.
 */
#include "engine/audio/AudioSource.h"

#include "tests/engine/audio/AudioFixture.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/Json.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine::testing {
namespace {

class AudioSourceTest : public AudioFixture {
protected:
    AudioSourceTest() {
        WriteWav("Audio/Bgm/home", 0.5);
        WriteWav("Audio/Se/click", 0.1);
        GetEngine().FrameStep(0.125);
        source = SceneObject::Create("Root")->AddComponent<AudioSource>();
    }

    Ref<AudioSource> source;
};

TEST_F(AudioSourceTest, SilentSourcesKeepTheirStateAndTimeTheirClips) {
    ASSERT_TRUE(AudioOutput::IsSilent());
    source->Clip(AudioClip::Load("Audio/Bgm/home"));
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // Two frames make 0.25 s, half of the 0.5 s clip.
    StepFrames(2);
    source->Pause();  // 0.25 s in
    EXPECT_FALSE(source->IsPlaying());
    // These eight frames last 1 s, twice the clip, so the source could not resume below if they
    // counted.
    StepFrames(8);   // paused time does not count
    source->Play();  // resumes
    EXPECT_TRUE(source->IsPlaying());
    StepFrames(1);
    EXPECT_TRUE(source->IsPlaying());
    // The second frame after resuming completes 0.25 + 0.25 = 0.5 s, and the source stops
    // reporting that it plays.
    StepFrames(1);
    EXPECT_FALSE(source->IsPlaying());  // 0.5 s played: through
    source->Play();                     // from the beginning again
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    source->Loop(true);
    source->Play();
    // Ten frames are 1.25 s, two and a half times the clip.
    StepFrames(10);
    EXPECT_TRUE(source->IsPlaying());  // looping never plays through
    source->PlayOneShot(AudioClip::Load("Audio/Se/click"), 0.5f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SwitchingOffStopsAndPlayOnAwakePlaysWhenSwitchedOn) {
    source->Clip(AudioClip::Load("Audio/Bgm/home"));
    source->Loop(true);
    source->Play();
    source->Enabled(false);
    EXPECT_FALSE(source->IsPlaying());
    // A refused Play is not kept for later; the source plays after the next line that enables it
    // because of playOnAwake.
    source->Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "audio: [Root] is switched off and can not play"));
    EXPECT_FALSE(source->IsPlaying());
    source->Enabled(true);  // playOnAwake: on by default
    EXPECT_TRUE(source->IsPlaying());
    source->PlayOnAwake(false);
    // Switching the object off stops the sound as disabling the source does, and without
    // playOnAwake nothing starts it again.
    source->Owner().SetActive(false);
    source->Owner().SetActive(true);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMute) {
    source->Volume(1.5f);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    source->Volume(-1);
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    // The volume is a number again afterwards, so a NaN does not get through the limits of 0 and
    // 1.
    source->Volume(std::nanf(""));
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    source->Volume(0.4f);
    source->Mute(true);
    EXPECT_TRUE(source->Mute());
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);  // mute keeps the volume for later
    source->Play();                           // no clip
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "audio: [Root] has no clip to play"));
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ATemplateNamesItsClipByPath) {
    ClassRegistry registry;
    RegisterAudioTypes(registry);
    const ClassEntry& entry = registry.At("Engine.AudioSource");
    std::unique_ptr<Object> made = entry.Create();
    JsonContext ctx;
    entry.Fields().ReadJson(
        *made, JsonParse(R"({"clipPath": "Audio/Bgm/home", "loop": true, "volume": 0.5})").as_object(), ctx);
    auto object = SceneObject::Create("Music");
    // The object stays inactive until the component is in place, so playOnAwake acts on
    // SetActive(true), with the fields already read.
    object->SetActive(false);
    Ref<AudioSource> music =
        RefCast<AudioSource>(object->AddComponent(std::unique_ptr<Component>(static_cast<Component*>(made.release()))));
    object->SetActive(true);  // plays on awake
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->Loop());
    EXPECT_FLOAT_EQ(music->Volume(), 0.5f);
    ASSERT_TRUE(music->Clip());
    EXPECT_EQ(music->Clip()->Path(), "Audio/Bgm/home");
}

// The device path, on SDL's dummy driver (which plays into nothing); skipped where SDL offers no audio at all.
TEST_F(AudioSourceTest, WithADeviceSoundsPlayOnTheMixer) {
    // SDL reads this variable when audio is opened, so it has to be set before Open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!AudioOutput::Open()) GTEST_SKIP() << "no SDL audio driver, not even the dummy one";
    // Closes the device on each way out of the test, including the early return of a failed
    // ASSERT, so that later tests find the output silent again.
    struct CloseAfter {
        ~CloseAfter() { AudioOutput::Close(); }
    } closeAfter;
    EXPECT_FALSE(AudioOutput::IsSilent());
    // Three seconds outlast the calls below, so the sound does not run out while its state is
    // checked.
    WriteWav("Audio/Bgm/long", 3.0);
    // Loaded after Open, so the clip is decoded and has a chunk for the mixer.
    std::shared_ptr<AudioClip> clip = AudioClip::Load("Audio/Bgm/long");
    ASSERT_TRUE(clip);
    ASSERT_NE(clip->Chunk(), nullptr);
    EXPECT_NEAR(clip->Length(), 3.0f, 0.01f);
    source->Clip(clip);
    source->Volume(0.5f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    source->Mute(true);
    source->PlayOneShot(AudioClip::Load("Audio/Se/click"));
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    source.Get()->Owner().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace engine::testing
