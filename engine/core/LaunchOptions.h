#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// What the command line asks of a run. Unset values are left to the engine's defaults.
struct LaunchOptions {
    bool help = false;                             // --help: print the usage and do nothing else
    bool headless = false;                         // --headless: no window even when a display is there
    std::optional<std::filesystem::path> dataDir;  // --data-dir DIR: where the preferences live
    std::optional<std::uint32_t> seed;             // --seed N: the shared random generator's seed
    std::optional<std::uint64_t> frames;           // --frames N: stop after N frames
    std::optional<double> seconds;                 // --seconds S: stop after S seconds of game time (S >= 0)
};

// The options, or (options empty) why the command line is wrong, naming the flag.
struct LaunchParse {
    std::optional<LaunchOptions> options;
    std::string error;
};

// Reads the arguments after the program name. A value follows its flag as the next argument or after "="
// (--seed 7, --seed=7); a next argument that starts with "--" is taken as a missing value. Each flag may be given
// once. When --help is among the arguments, the result is help alone and the rest is not checked.
// Prints nothing and never exits.
LaunchParse ParseLaunchOptions(std::span<const std::string_view> args);

// The usage text --help prints, one flag a line, ending in a line break.
std::string LaunchUsage();

// True when $DISPLAY or $WAYLAND_DISPLAY names a display.
bool DisplayAvailable();
// A run is headless when asked for or when there is no display to open a window on.
bool IsHeadlessRun(const LaunchOptions& options, bool displayAvailable);

// The directory for the preferences and the device id: --data-dir, else $XDG_DATA_HOME/orvane, else
// $HOME/.local/share/orvane, else ./orvane-data.
std::filesystem::path DataDirectory(const LaunchOptions& options);

}  // namespace engine
