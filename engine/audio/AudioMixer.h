#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// The mixer's channels as the audio sources share them: which source's play holds a channel, so that a source
// never stops, pauses or turns down a channel that has passed to another sound since. Used by AudioSource and
// AudioOutput only; every call is a no-op while silent.
class AudioMixer {
public:
    // One play on a channel: the channel and the serial number of that play (0: none).
    struct Play {
        int channel = -1;
        std::uint64_t serial = 0;
    };

    // Starts clip on a free channel (loops: -1 forever, 0 once) at volume 0..1; none when silent, when the clip has
    // no sound, or (warning logged) when every channel is busy. The channel keeps the clip alive while it plays.
    static Play Start(const std::shared_ptr<AudioClip>& clip, int loops, float volume, const void* owner);
    // True while the play still holds its channel and sounds (or is paused).
    static bool Holds(Play play);
    static bool Paused(Play play);
    static void Halt(Play play);
    static void Pause(Play play);
    static void Resume(Play play);
    static void Volume(Play play, float volume);
    // Halts every play started for owner.
    static void HaltOwner(const void* owner);
    // Halts everything and forgets every play (the device closes).
    static void Reset();
};

}  // namespace engine
