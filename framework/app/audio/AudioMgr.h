#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Enum.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

// The application's sound: one music source, one effect source, clip tables by name and two mute flags.
// - mute is the user's setting: on stops both sources, off asks the music to play again.
// - tempMute is a hold that other code takes for a while (a rewarded video): on stops the effects and pauses the
//   music, off asks the music to play again. While mute is on it is only stored.
// - Every play operation plays nothing while either flag is on.
// - The sources belong to the scene object they were added to and the tables to whoever made them; the manager
//   keeps handles to the sources and shared references to the tables (both tables may be one).
// - Init comes before every other operation. Frame-loop thread only.
class AudioMgr {
public:
    using ClipTable = std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>>;

    // What Init takes: the two sources and the two tables.
    struct Config {
        engine::Ref<engine::AudioSource> bgmAs;
        engine::Ref<engine::AudioSource> seAs;
        std::shared_ptr<const ClipTable> bgmClips;
        std::shared_ptr<const ClipTable> seClips;
    };

    // Takes cfg's sources and tables; neither source plays when it wakes, the music source loops.
    void Init(const Config& cfg);

    // --- flags ---
    bool mute() const { return _mute; }
    // Stored as given, also when equal; then true stops both sources, false asks the music to play.
    void mute(bool value);
    bool tempMute() const { return _tempMute; }
    // An equal value changes nothing; otherwise stored, and unless mute is on, true pauses all, false plays music.
    void tempMute(bool value);

    // --- music ---
    // Plays the music source when neither flag is on and it has a clip.
    void PlayBgm();
    // Unless a flag is on: stops the music, gives it the clip under name (none when absent) and plays it.
    void PlayBgm(std::string_view name);
    template <engine::DescribedEnum E>
    void PlayBgm(E e) {
        if (!_mute && !_tempMute) PlayBgm(std::string_view(engine::EnumName(e)));
    }
    void PauseBgm();
    void StopBgm();

    // --- effects ---
    // Unless a flag is on: the clip under name once on the effect source, on top of what it plays.
    void PlaySe(std::string_view name);
    template <engine::DescribedEnum E>
    void PlaySe(E e) {
        if (!_mute && !_tempMute) PlaySe(std::string_view(engine::EnumName(e)));
    }

    // --- both ---
    // Stops the effects and pauses the music.
    void PauseAll();
    // Stops the effects, then the music.
    void StopAll();

    engine::Ref<engine::AudioSource> bgmAs;
    engine::Ref<engine::AudioSource> seAs;
    std::shared_ptr<const ClipTable> bgmClips;
    std::shared_ptr<const ClipTable> seClips;

private:
    std::shared_ptr<engine::AudioClip> GetBgmClip(std::string_view name);
    std::shared_ptr<engine::AudioClip> GetSeClip(std::string_view name);
    static std::shared_ptr<engine::AudioClip> Lookup(const std::shared_ptr<const ClipTable>& table,
                                                     std::string_view name);

    std::shared_ptr<engine::AudioClip> _temp;  // the clip of the last look-up, or none
    bool _mute = false;
    bool _tempMute = false;
};
