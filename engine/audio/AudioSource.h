#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <string>

namespace engine {

// Plays a clip on its object: play, play once on top, pause, stop, loop, mute, volume.
// - Plays on the device when it is open; silent otherwise, with the same state: a clip that does not loop ends its
//   play after its length of real time (a clip of unknown length plays until stopped).
// - Play on a paused source resumes it; on a playing one it starts again from the beginning.
// - Switching the source off (disabled, or its object inactive) stops it; with playOnAwake it plays again each
//   time it is switched on.
// - The described fields are what templates give: clipPath (a resource path, see AudioClip), playOnAwake, loop,
//   mute, volume. Code uses the setters, which act on a sound that plays.
class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    // --- clip ---
    // The clip; loaded from clipPath when it is first needed.
    std::shared_ptr<AudioClip> Clip();
    // Stops what plays and takes clip (none: no clip).
    void Clip(std::shared_ptr<AudioClip> clip);

    // --- settings ---
    bool Loop() const { return loop; }
    // Takes effect at the next Play.
    void Loop(bool value) { loop = value; }
    bool Mute() const { return mute; }
    void Mute(bool value);
    float Volume() const { return volume; }
    // Clamped to 0..1.
    void Volume(float value);
    bool PlayOnAwake() const { return playOnAwake; }
    void PlayOnAwake(bool value) { playOnAwake = value; }

    // --- playing ---
    // Nothing (warning) without a clip or while switched off.
    void Play();
    // Plays clip once on top of what plays, at volume times volumeScale; it is not what IsPlaying reports, and
    // Stop ends it too. Nothing for none or while switched off.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();
    // True from Play until it is paused or stopped, or (not looping) its clip has played through.
    bool IsPlaying() const;

    // NOTE: the persisted fields keep their template names and are described as public (as Transform's are), but
    // stay private so that code goes through the setters, which act on a playing sound.
    BOOST_DESCRIBE_CLASS(AudioSource, (Behaviour), (clipPath, playOnAwake, loop, mute, volume), (), ())

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    float EffectiveVolume(float scale = 1.0f) const { return mute ? 0.0f : volume * scale; }
    double Played() const;  // seconds of the current play, pauses excluded (silent timing)

    std::string clipPath;
    bool playOnAwake = true;
    bool loop = false;
    bool mute = false;
    float volume = 1;

    std::shared_ptr<AudioClip> clip_;
    bool clipLoaded_ = false;  // clipPath has been tried
    State state_ = State::Stopped;
    AudioMixer::Play play_;
    double played_ = 0;     // seconds played before the last resume
    double resumedAt_ = 0;  // unscaled time of the last start or resume
};

}  // namespace engine
