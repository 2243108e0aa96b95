#pragma once

namespace engine {

// The sound device, shared by the process: closed (silent) until the application opens it for a windowed run.
// - Silent, sources keep their state (playing, paused, looping, volumes) and time their clips against real time,
//   but nothing is decoded or heard: headless runs and tests stay silent because they never open it.
// - Open falls back to silence, with a warning, when there is no device.
// - Main thread only.
class AudioOutput {
public:
    // Opens the default device through SDL2_mixer; false (warning logged, still silent) when there is none.
    // Opening an open device does nothing.
    static bool Open();
    // Stops every sound and closes the device.
    static void Close();
    static bool IsSilent();
};

}  // namespace engine
