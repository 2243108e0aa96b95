/*
 * Opens the SDL2_mixer device and shares its channels among plays. One process-wide record links
 * the two classes: Open sizes its channel table, Start stamps an entry with a new serial, the
 * owner and the clip, and later calls on a play compare serials through Use before they touch the
 * channel. A play whose channel has passed to another sound therefore does nothing. Until Open
 * succeeds, and again after Close, calls on plays return early.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr int kChannels = 32;  // sounds at once: music, a few sources in the scene, overlapping effects

struct ChannelUse {
    std::uint64_t serial = 0;
    const void* owner = nullptr;
    std::shared_ptr<AudioClip> clip;  // kept while it may still sound
};

struct Device {
    bool open = false;
    // Starts at 1 because 0 marks an empty entry. Closing does not reset it, so a play from before
    // a reopen can not match a new one.
    std::uint64_t nextSerial = 1;
    std::vector<ChannelUse> channels;
};

Device& TheDevice() {
    static Device device;
    return device;
}

int MixerVolume(float volume) {
    // NaN fails every comparison: silence it rather than pass it on.
    if (!(volume > 0)) return 0;
    // Volume 0.5 gives 64 of the mixer's 128 steps; anything above 1 is capped at 128.
    return int(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

// Example: play {3, 7} gets null once channel 3 was restarted with serial 9. A default play is
// refused by its channel of -1, before its serial 0 could match an empty entry.
ChannelUse* Use(AudioMixer::Play play) {
    Device& d = TheDevice();
    if (!d.open || play.channel < 0 || play.channel >= int(d.channels.size())) return nullptr;
    ChannelUse& use = d.channels[std::size_t(play.channel)];
    return use.serial == play.serial ? &use : nullptr;
}

}  // namespace

// ==== AudioOutput ====

bool AudioOutput::Open() {
    Device& d = TheDevice();
    if (d.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("audio: no sound system ({}), staying silent", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning("audio: no sound device ({}), staying silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    Mix_AllocateChannels(kChannels);
    d.channels.assign(kChannels, {});
    d.open = true;
    return true;
}

void AudioOutput::Close() {
    Device& d = TheDevice();
    if (!d.open) return;
    // Must come while open is still true, as Reset returns early otherwise, and before the mixer
    // shuts down.
    AudioMixer::Reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d.open = false;
}

bool AudioOutput::IsSilent() { return !TheDevice().open; }

// ==== AudioMixer ====

AudioMixer::Play AudioMixer::Start(const std::shared_ptr<AudioClip>& clip, int loops, float volume, const void* owner) {
    Device& d = TheDevice();
    if (!d.open || !clip || clip->Chunk() == nullptr) return {};
    const int channel = Mix_PlayChannel(-1, clip->Chunk(), loops);
    if (channel < 0 || channel >= int(d.channels.size())) {
        Log::Warning("audio: every channel is busy, [{}] is not played", clip->Path());
        if (channel >= 0) Mix_HaltChannel(channel);
        return {};
    }
    Mix_Volume(channel, MixerVolume(volume));
    ChannelUse& use = d.channels[std::size_t(channel)];
    // Overwriting the entry releases the clip of the sound that ended here earlier; an entry is
    // not cleared when its sound runs out.
    use = {d.nextSerial++, owner, clip};
    return {channel, use.serial};
}

bool AudioMixer::Holds(Play play) {
    // A matching serial is not enough: a finished sound keeps its entry until the channel is
    // reused, so the mixer is asked as well.
    return Use(play) != nullptr && (Mix_Playing(play.channel) != 0 || Mix_Paused(play.channel) != 0);
}

bool AudioMixer::Paused(Play play) { return Use(play) != nullptr && Mix_Paused(play.channel) != 0; }

void AudioMixer::Halt(Play play) {
    if (ChannelUse* use = Use(play)) {
        Mix_HaltChannel(play.channel);
        *use = {};
    }
}

void AudioMixer::Pause(Play play) {
    if (Use(play)) Mix_Pause(play.channel);
}

void AudioMixer::Resume(Play play) {
    if (Use(play)) Mix_Resume(play.channel);
}

void AudioMixer::Volume(Play play, float volume) {
    if (Use(play)) Mix_Volume(play.channel, MixerVolume(volume));
}

void AudioMixer::HaltOwner(const void* owner) {
    Device& d = TheDevice();
    if (!d.open) return;
    // Searches the table by owner, which also finds plays whose handle nobody kept, such as
    // one-shots.
    for (std::size_t i = 0; i < d.channels.size(); ++i)
        if (d.channels[i].owner == owner && d.channels[i].serial != 0) {
            Mix_HaltChannel(int(i));
            d.channels[i] = {};
        }
}

void AudioMixer::Reset() {
    Device& d = TheDevice();
    if (!d.open) return;
    Mix_HaltChannel(-1);
    for (ChannelUse& use : d.channels) use = {};
}

}  // namespace engine
