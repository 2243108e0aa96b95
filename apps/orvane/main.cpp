// The game's executable: reads the command line, seeds the shared random generator and says what it would run.
#include "engine/core/AppVersion.h"
#include "engine/core/LaunchOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <cstdio>
#include <random>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const engine::LaunchParse parsed = engine::ParseLaunchOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "orvane: %s\ntry --help\n", parsed.error.c_str());
        return 2;
    }
    const engine::LaunchOptions& options = *parsed.options;
    if (options.help) {
        std::fputs(engine::LaunchUsage().c_str(), stdout);
        return 0;
    }

    // Without --seed every run differs; the seed is logged so that a run can be repeated.
    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    engine::Random::Seed(seed);

    const bool headless = engine::IsHeadlessRun(options, engine::DisplayAvailable());
    std::string stop = "until closed";
    if (options.frames && options.seconds) {
        stop = fmt::format("stopping at {} frames or {} s of game time", *options.frames, *options.seconds);
    } else if (options.frames) {
        stop = fmt::format("for {} frames", *options.frames);
    } else if (options.seconds) {
        stop = fmt::format("for {} s of game time", *options.seconds);
    }
    engine::Log::Info("orvane {}: {} run, data in [{}], seed {}, {}", engine::AppVersion(),
                      headless ? "headless" : "windowed", engine::DataDirectory(options).string(), seed, stop);
    // TODO: boot the engine and run the frame loop here once the loop exists.
    engine::Log::Info("orvane: no frame loop yet, exiting");
    return 0;
}
