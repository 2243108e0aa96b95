#pragma once

#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/AndroidClassRegistry.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/PlatformSettings.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace engine {

class Engine;

struct PlatformOptions {
    // The settings to use; none: read them from <dataDir>/platform.json or the shipped defaults
    // (PlatformSettings::Read).
    std::optional<PlatformSettings> settings;
    // Where the settings file and the analytics events live; empty: DataDirectory() of the default options.
    std::filesystem::path dataDir;
};

// The platform stand-ins of one engine: the Android bridge's classes (the simulated ones registered), the message
// bus from the Android side, the settings with the account identifiers, and the analytics SDK stand-in.
// - Made with the engine's first use (Current) or installed with options first (Install); it goes with the
//   engine. It delivers the bus's messages in the engine's end-of-frame hook.
// - Main thread only.
class Platform {
public:
    // The current engine's platform, made with default options on first use; Usage when there is no engine.
    static Platform& Current();
    // Makes the current engine's platform with options; Usage when it has one already.
    static Platform& Install(PlatformOptions options);

    Platform(Engine& engine, PlatformOptions options);
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    MessageBus& Bus() { return bus_; }
    AndroidClassRegistry& AndroidClasses() { return classes_; }
    const PlatformSettings& Settings() const { return settings_; }
    // How the simulated Android side answers; tests and developer tools change it while running.
    AndroidSimulation& Simulation() { return settings_.simulation; }
    AnalyticsSdk& Analytics() { return analytics_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }

private:
    static Platform* Find(Engine& engine);

    static inline std::weak_ptr<Platform> current_;

    Engine* engine_;  // identity of the engine this platform belongs to
    std::filesystem::path dataDir_;
    PlatformSettings settings_;
    AndroidClassRegistry classes_;
    MessageBus bus_;
    AnalyticsSdk analytics_;
};

}  // namespace engine
