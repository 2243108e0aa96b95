/*
 * Keeps the play state and a clock of unscaled time for each source, and passes every change on to
 * its mixer channel. Play starts a channel and the clock together, Pause banks the time played,
 * UnPause restarts the clock and Stop clears both. When the mixer gives no play, the state still
 * advances and IsPlaying goes by the clock instead.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioOutput.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"

#include <cmath>

namespace engine {

AudioSource::~AudioSource() { AudioMixer::HaltOwner(this); }

std::shared_ptr<AudioClip> AudioSource::Clip() {
    if (!clip_ && !clipLoaded_ && !clipPath.empty()) clip_ = AudioClip::Load(clipPath);
    // Set even when loading failed, so a bad clipPath is tried once and not at every call.
    clipLoaded_ = true;
    return clip_;
}

void AudioSource::Clip(std::shared_ptr<AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
    clipPath = clip_ ? clip_->Path() : std::string();
    clipLoaded_ = true;
}

void AudioSource::Mute(bool value) {
    mute = value;
    AudioMixer::Volume(play_, EffectiveVolume());
}

void AudioSource::Volume(float value) {
    volume = std::isnan(value) ? 0.0f : Mathf::Clamp01(value);
    AudioMixer::Volume(play_, EffectiveVolume());
}

double AudioSource::Played() const {
    if (state_ != State::Playing) return played_;
    // With 3 seconds banked, resumed at 10 and now at 12.5, the result is 5.5.
    return played_ + (Time::UnscaledTime() - resumedAt_);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("audio: [{}] is switched off and can not play", Owner().Name());
        return;
    }
    if (state_ == State::Paused) {
        UnPause();
        return;
    }
    std::shared_ptr<AudioClip> clip = Clip();
    if (!clip) {
        Log::Warning("audio: [{}] has no clip to play", Owner().Name());
        return;
    }
    AudioMixer::Halt(play_);
    // May return an empty play; the state still becomes Playing, and serial 0 then selects the
    // timing by length in IsPlaying.
    play_ = AudioMixer::Start(clip, loop ? -1 : 0, EffectiveVolume(), this);
    state_ = State::Playing;
    played_ = 0;
    resumedAt_ = Time::UnscaledTime();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled()) return;
    AudioMixer::Start(clip, 0, EffectiveVolume(volumeScale), this);
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    // state_ stays Playing when a clip runs out, so a finished play is caught here and stopped
    // rather than left paused.
    if (!IsPlaying()) {  // it has played through
        Stop();
        return;
    }
    played_ = Played();
    state_ = State::Paused;
    AudioMixer::Pause(play_);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    resumedAt_ = Time::UnscaledTime();
    AudioMixer::Resume(play_);
}

void AudioSource::Stop() {
    AudioMixer::Halt(play_);
    // Halting play_ alone would leave the one-shots sounding, as their handles are not stored.
    AudioMixer::HaltOwner(this);
    play_ = {};
    state_ = State::Stopped;
    played_ = 0;
}

bool AudioSource::IsPlaying() const {
    if (state_ != State::Playing) return false;
    if (play_.serial != 0) return AudioMixer::Holds(play_) && !AudioMixer::Paused(play_);
    // Silent (or a clip without sound): by the clip's length.
    if (loop || !clip_ || clip_->Length() <= 0) return true;
    return Played() < double(clip_->Length());
}

void AudioSource::OnEnable() {
    // Checking the clip first spares a source without one the warning in Play.
    if (playOnAwake && Clip()) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
