#include "engine/platform/Platform.h"

#include "engine/base/Failure.h"
#include "engine/core/Engine.h"
#include "engine/core/LaunchOptions.h"
#include "engine/platform/SimulatedAndroidClasses.h"

namespace engine {
namespace {

std::filesystem::path DataDirOf(const PlatformOptions& options) {
    return options.dataDir.empty() ? DataDirectory(LaunchOptions{}) : options.dataDir;
}

// Always a file directly in the data directory: the settings reader refuses anything else, and settings given in
// code keep only their file name.
std::filesystem::path EventFile(const std::filesystem::path& dataDir, const AnalyticsSettings& analytics) {
    std::filesystem::path name = std::filesystem::path(analytics.eventFile).filename();
    if (name.empty() || name == "." || name == "..") name = AnalyticsSettings{}.eventFile;
    return dataDir / name;
}

}  // namespace

Platform::Platform(Engine& engine, PlatformOptions options)
    : engine_(&engine), dataDir_(DataDirOf(options)),
      settings_(options.settings ? *options.settings : PlatformSettings::Read(dataDir_)),
      analytics_(EventFile(dataDir_, settings_.analytics)) {
    RegisterSimulatedAndroidClasses(classes_);
}

Platform* Platform::Find(Engine& engine) {
    auto platform = current_.lock();
    return platform && platform->engine_ == &engine ? platform.get() : nullptr;
}

Platform& Platform::Current() {
    Engine& engine = Engine::Current();
    if (Platform* platform = Find(engine)) return *platform;
    return Install({});
}

Platform& Platform::Install(PlatformOptions options) {
    Engine& engine = Engine::Current();
    if (Find(engine) != nullptr) throw Usage("platform: this engine has its platform already");
    // NOTE: the hook owns the platform, so it goes with the engine's hooks (see TweenRunner for the pattern).
    auto platform = std::make_shared<Platform>(engine, std::move(options));
    Platform* raw = platform.get();
    engine.AddHook(HookPoint::EndOfFrame, [platform] { platform->Bus().Deliver(); });
    current_ = platform;
    return *raw;
}

}  // namespace engine
