/*
 * Checks the audio manager and the component that turns a source on and off, using real sources
 * and silent WAV files written under the asset root. The first fixture writes and loads the clips,
 * then hands sources and clip table to Init, so its tests start with a ready manager. They call
 * the manager and judge it by the state of the sources. The later tests depend on the order in
 * which the static AudioSourceSwitch::isSound is set and the component is added, and their fixture
 * clears that shared static after each one.
 */
#include "framework/app/audio/AudioMgr.h"

#include "tests/engine/audio/AudioFixture.h"
#include "framework/app/audio/AudioSourceSwitch.h"
#include "framework/app/audio/RegisterAppAudioTypes.h"
#include "framework/core/reactive/Observable.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ClassRegistry.h"

#include <boost/describe/enum.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace {

// A WAV of seconds of 8-bit mono silence at 8 kHz under the assets root; path without extension.
void WriteSilentWav(const std::filesystem::path& root, const std::string& path, double seconds) {
    const std::uint32_t rate = 8000;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::string bytes;
    // Writes the lowest byte first, as WAV requires, whatever the host's byte order: 8000 is
    // 0x1F40 and goes out as 40 1F 00 00.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes += char((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&](std::uint16_t v) {
        bytes += char(v & 0xff);
        bytes += char(v >> 8);
    };
    bytes += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36. Two seconds give 16000 samples, so 16036 is written.
    u32(36 + samples);
    bytes += "WAVE";
    bytes += "fmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    // The second rate is bytes per second, equal to the sample rate only because a sample is one
    // channel of one byte.
    u32(rate);
    u16(1);
    u16(8);
    bytes += "data";
    u32(samples);
    // 8-bit WAV samples are unsigned, so silence is the midpoint 128, not 0.
    bytes.append(samples, char(128));
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // caller loads it. It creates no directories; the target's parent must exist.
    std::ofstream(root / (path + ".wav"), std::ios::binary) << bytes;
}

using engine::AudioClip;
using engine::AudioSource;
using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;

enum class Music { Home, Stage };
// Makes the enumerator names readable at run time; a test relies on Music::Stage reaching the
// table entry "Stage".
BOOST_DESCRIBE_ENUM(Music, Home, Stage)

// A manager over two sources on one object, the effect source first, with one table for music and effects.
class AudioMgrTest : public engine::testing::AudioFixture {
protected:
    AudioMgrTest() {
        WriteSilentWav(root, "Audio/Home", 2.0);
        WriteSilentWav(root, "Audio/Stage", 2.0);
        auto table = std::make_shared<AudioMgr::ClipTable>();
        (*table)["Home"] = AudioClip::Load("Audio/Home");
        (*table)["Stage"] = AudioClip::Load("Audio/Stage");
        // This local hides the fixture's asset root of the same name, so the WAV files have to be
        // written above it.
        Ref<SceneObject> root = SceneObject::Create("root");
        se = root->AddComponent<AudioSource>();
        bgm = root->AddComponent<AudioSource>();
        mgr.Init({.bgmAs = bgm, .seAs = se, .bgmClips = table, .seClips = table});
    }
    // Paused, not stopped: only a paused source resumes.
    static bool Paused(const Ref<AudioSource>& s) {
        if (s->IsPlaying()) return false;
        s->UnPause();
        const bool resumed = s->IsPlaying();
        // Puts the source back as it was found, so a test can ask repeatedly without changing what
        // it measures.
        if (resumed) s->Pause();
        return resumed;
    }

    AudioMgr mgr;
    Ref<AudioSource> se;
    Ref<AudioSource> bgm;
};

TEST_F(AudioMgrTest, InitMakesTheMusicLoopAndNeitherSourcePlayOnWake) {
    EXPECT_TRUE(bgm->Loop());
    EXPECT_FALSE(se->Loop());
    EXPECT_FALSE(bgm->PlayOnAwake());
    EXPECT_FALSE(se->PlayOnAwake());
}

TEST_F(AudioMgrTest, TheTemporaryMutePausesTheMusicAndReleasingItPlaysOn) {
    mgr.PlayBgm(Music::Stage);
    ASSERT_TRUE(bgm->IsPlaying());
    EXPECT_EQ(bgm->Clip()->Path(), "Audio/Stage");
    mgr.tempMute(true);
    EXPECT_TRUE(Paused(bgm));
    mgr.tempMute(true);  // equal value: nothing touched
    EXPECT_TRUE(Paused(bgm));
    mgr.tempMute(false);
    EXPECT_TRUE(bgm->IsPlaying());
    mgr.tempMute(false);
    EXPECT_TRUE(bgm->IsPlaying());
}

TEST_F(AudioMgrTest, WhileMutedTheTemporaryMuteIsOnlyStoredAndUnmutingAsksTheMusicToPlay) {
    mgr.PlayBgm("Home");
    mgr.mute(true);
    EXPECT_FALSE(bgm->IsPlaying());
    EXPECT_FALSE(Paused(bgm));  // stopped
    mgr.tempMute(true);
    EXPECT_TRUE(mgr.tempMute());
    mgr.tempMute(false);
    EXPECT_FALSE(mgr.tempMute());
    // Releasing the temporary mute must not start music while the main mute is still on.
    EXPECT_FALSE(bgm->IsPlaying());
    mgr.mute(false);
    EXPECT_TRUE(bgm->IsPlaying());
}

TEST_F(AudioMgrTest, UnmutingWhenNotMutedStillAsksTheMusicToPlay) {
    mgr.PlayBgm("Home");
    mgr.StopBgm();
    // The flag is already false here, yet writing it must start the music, unlike tempMute, where
    // an equal value touches nothing.
    mgr.mute(false);
    EXPECT_TRUE(bgm->IsPlaying());
}

TEST_F(AudioMgrTest, NothingPlaysWhileEitherFlagIsOnButStopAndPauseAlwaysAct) {
    for (int flag = 0; flag < 2; ++flag) {
        mgr.mute(false);
        mgr.tempMute(false);
        // Has to follow mute(false), which asks the music to play. In the second round the source
        // still holds the Home clip from the first and could start.
        mgr.StopAll();
        bgm->Clip(nullptr);
        if (flag == 0)
            mgr.mute(true);
        else
            mgr.tempMute(true);
        mgr.PlayBgm("Home");
        mgr.PlayBgm(Music::Stage);
        mgr.PlaySe("Home");
        mgr.PlaySe(Music::Stage);
        // A null clip proves more than silence: the blocked calls did not even put their clip on
        // the source.
        EXPECT_EQ(bgm->Clip(), nullptr) << flag;
        EXPECT_FALSE(bgm->IsPlaying()) << flag;

        // Goes to the source directly, past the manager's flags, to give PauseBgm and StopBgm
        // something playing to act on.
        bgm->Clip(AudioClip::Load("Audio/Home"));
        bgm->Play();
        mgr.PauseBgm();
        EXPECT_TRUE(Paused(bgm)) << flag;
        mgr.StopBgm();
        EXPECT_FALSE(Paused(bgm)) << flag;
    }
}

TEST_F(AudioMgrTest, AnUnknownNameLeavesTheMusicStoppedAndEmpty) {
    mgr.PlayBgm("Home");
    // Home is playing at this point, so a failed lookup has to stop it and remove its clip.
    mgr.PlayBgm("Nowhere");
    EXPECT_FALSE(bgm->IsPlaying());
    EXPECT_EQ(bgm->Clip(), nullptr);
    mgr.PlayBgm();
    EXPECT_FALSE(bgm->IsPlaying());
    mgr.PlaySe("Nowhere");  // plays nothing, fails nothing
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(AudioMgrTest, WithAnEmptyTableTheMusicNeverPlays) {
    AudioMgr empty;
    auto table = std::make_shared<AudioMgr::ClipTable>();
    Ref<SceneObject> o = SceneObject::Create("empty");
    Ref<AudioSource> s = o->AddComponent<AudioSource>();
    Ref<AudioSource> m = o->AddComponent<AudioSource>();
    empty.Init({.bgmAs = m, .seAs = s, .bgmClips = table, .seClips = table});
    empty.PlayBgm();
    // Unmuting normally asks the music to play; with no clip ever assigned, that request must have
    // no effect.
    empty.mute(false);
    EXPECT_FALSE(m->IsPlaying());
}

class AudioSourceSwitchTest : public engine::testing::AudioFixture {
protected:
    ~AudioSourceSwitchTest() override { AudioSourceSwitch::isSound = nullptr; }
    // Set isSound before calling this if the component is to follow it: it subscribes on waking
    // and does not notice a later assignment.
    Ref<AudioSource> MakeSwitched(const char* name) {
        Ref<SceneObject> o = SceneObject::Create(name);
        Ref<AudioSource> s = o->AddComponent<AudioSource>();
        o->AddComponent<AudioSourceSwitch>();
        return s;
    }
};

TEST_F(AudioSourceSwitchTest, TheSourceFollowsTheSwitchFromItsWake) {
    auto sound = std::make_shared<Observable<bool>>(false);
    AudioSourceSwitch::isSound = sound;
    Ref<AudioSource> s = MakeSwitched("speaker");
    // The observable was false from the start, so the source is disabled on waking without any
    // change being signalled.
    EXPECT_FALSE(s->Enabled());
    sound->Value(true);
    EXPECT_TRUE(s->Enabled());
    sound->Value(false);
    EXPECT_FALSE(s->Enabled());
}

TEST_F(AudioSourceSwitchTest, IsRegisteredUnderItsOwnNameOnce) {
    engine::ClassRegistry& r = engine::ClassRegistry::Global();
    RegisterAppAudioTypes(r);
    RegisterAppAudioTypes(r);
    ASSERT_TRUE(r.Find("AudioSourceSwitch"));
}

TEST_F(AudioSourceSwitchTest, AComponentWokenWithoutASwitchNeverFollows) {
    Ref<AudioSource> s = MakeSwitched("speaker");
    auto sound = std::make_shared<Observable<bool>>(false);
    AudioSourceSwitch::isSound = sound;
    // Starting from false, both writes are real changes. A component that had subscribed would end
    // up disabled by the last one.
    sound->Value(true);
    sound->Value(false);
    EXPECT_TRUE(s->Enabled());
    engine::Destroy(engine::Ref<SceneObject>(s->Owner()));
    StepFrames(1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(AudioSourceSwitchTest, DestructionLeavesTheSwitchItSubscribedToEvenAfterItWasReplaced) {
    auto old = std::make_shared<Observable<bool>>(true);
    AudioSourceSwitch::isSound = old;
    Ref<AudioSource> s = MakeSwitched("speaker");
    AudioSourceSwitch::isSound = std::make_shared<Observable<bool>>(true);
    engine::Destroy(engine::Ref<SceneObject>(s->Owner()));
    StepFrames(1);
    // Drops messages from the destruction itself, so the counts below cover only the two writes.
    // The local pointer keeps the replaced observable alive to make them.
    log.Clear();
    old->Value(false);  // a handler left behind would reach a destroyed component and log a failure
    old->Value(true);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

}  // namespace
