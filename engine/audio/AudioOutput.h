#pragma once

#include <filesystem>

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

// Where clips are loaded from by resource path; the assets directory unless a run (or a test) moves it.
// TODO: hand this to the resource loader's own root and path rules once they are in the engine.
class AudioAssets {
public:
    static const std::filesystem::path& Root();
    static void Root(std::filesystem::path root);
};

}  // namespace engine
