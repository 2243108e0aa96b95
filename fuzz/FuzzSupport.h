#pragma once

#include "engine/base/Log.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/res/Resources.h"

#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

// What the fuzz targets share: a scratch folder of their own, files written from an input, and a headless engine
// on a fixed clock whose frames move that clock, as the tests' fixture has it.
namespace fuzz {

// A folder of this process under the system's temporary folder, made on first use and removed at exit; two fuzzers
// running side by side never share one.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvane-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Scratch(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
}

// A copy of the game's assets in the scratch folder, made on first use, with the given folder of it emptied for
// the inputs; Resources::Root is pointed at it. The real templates, scenes and configuration stay reachable
// from what an input names, and the source tree is never written.
inline std::filesystem::path UseAssetsCopy() {
    const std::filesystem::path copy = Scratch() / "assets";
    if (!std::filesystem::exists(copy))
        std::filesystem::copy(engine::Resources::DefaultRoot(), copy, std::filesystem::copy_options::recursive);
    engine::Resources::Root(copy);
    return copy;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Log lines are what a fuzzed input is expected to produce; printing them would only slow the run down. Set
// ORVANE_FUZZ_LOG=1 to see them when replaying one input.
inline void QuietLog() {
    if (std::getenv("ORVANE_FUZZ_LOG") == nullptr) engine::Log::WriteToStderr(false);
}

// One engine for one input: in-memory preference store, a fixed clock, the shared generator seeded the same way
// each time, so an input that fails fails again when it is replayed alone.
class Headless {
public:
    Headless() : clock_(std::make_shared<engine::FixedClock>()), scope_(clock_) {
        engine::Random::Seed(20240611);
        engine_ = std::make_unique<engine::Engine>(
            engine::EngineOptions{.prefs = {.file = {}, .inMemory = true}, .clock = clock_});
    }

    engine::Engine& Engine() { return *engine_; }

    // Runs n frames of seconds each; the clock moves with them.
    void StepFrames(int n, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) {
            clock_->Advance(
                std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds)));
            engine_->Step(seconds);
        }
    }

private:
    std::shared_ptr<engine::FixedClock> clock_;
    engine::ClockScope scope_;
    std::unique_ptr<engine::Engine> engine_;  // after the clock scope: goes first
};

}  // namespace fuzz
