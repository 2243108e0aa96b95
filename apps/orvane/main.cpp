// The game's executable: reads the command line, boots the engine on the player's preference store, loads the
// start-up scene and runs the frame loop.
#include "game/screens/RegisterGameTypes.h"
#include "game/shell/config/CfgMgr.h"
#include "game/shell/config/ConfigInvalid.h"
#include "game/shell/startup/StartUp.h"
#include "engine/base/Log.h"
#include "engine/core/AppVersion.h"
#include "engine/core/Engine.h"
#include "engine/core/LaunchOptions.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/Resources.h"
#include "engine/res/SceneFiles.h"
#include "BakeNav.h"
#include "Display.h"
#include "ScreenCamera.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kLaunchScene = "Launch";
constexpr double kFrameStep = 1.0 / 60.0;
// A headless run given no limit stops after this much game time, so that it always ends.
constexpr double kDefaultHeadlessSeconds = 3.0;

// True when the scene holds an active and enabled start-up component.
bool HasStartUp(const engine::Scene& scene) {
    for (const engine::Ref<engine::SceneObject>& root : scene.RootObjects())
        if (engine::Ref<Orvane::StartUp> startUp = root->GetComponentInChildren<Orvane::StartUp>(false);
            startUp && startUp->Enabled())
            return true;
    return false;
}

// The exit status the game asked for when it stopped the run (a start-up that cannot reach the home page).
int Stopped(const engine::Engine& engine) {
    if (engine.ExitStatus() != 0)
        std::fprintf(stderr, "orvane: the game stopped itself (exit status %d), see the error above\n",
                     engine.ExitStatus());
    return engine.ExitStatus();
}

int Run(const engine::LaunchOptions& options, const std::optional<std::filesystem::path>& screenshot,
        std::string_view firstScene, const std::optional<std::string>& cameraName) {
    // Without --seed every run differs; the seed is logged so that a run can be repeated.
    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    engine::Random::Seed(seed);

    // The installed game keeps its assets elsewhere than the source tree.
    if (const char* assets = std::getenv("ORVANE_ASSETS_DIR"); assets != nullptr && *assets != '\0')
        engine::Resources::Root(assets);

    const bool windowed = !engine::IsHeadlessRun(options, engine::DisplayAvailable());
    const std::filesystem::path dataDir = engine::DataDirectory(options);
    engine::Log::Info("orvane {}: data in [{}], assets in [{}], seed {}", engine::AppVersion(), dataDir.string(),
                      engine::Resources::Root().string(), seed);
    // A broken configuration stops the game before anything is shown.
    try {
        Orvane::CfgMgr::LoadChecked();
    } catch (const Orvane::ConfigInvalid& e) {
        std::fprintf(stderr, "orvane: the game cannot start:\n%s\n", e.what());
        return 1;
    }
    if (screenshot && !windowed) {
        std::fprintf(stderr, "orvane: --screenshot draws into a window and needs a display ($DISPLAY)%s\n",
                     options.headless ? ", not --headless" : "");
        return 1;
    }

    engine::Engine engine({.prefs = {.file = engine::PrefStore::DefaultFile(dataDir), .inMemory = false},
                           .clock = nullptr,
                           .frameStep = kFrameStep});
    engine::Platform::Install({.settings = std::nullopt, .dataDir = dataDir});
    Orvane::RegisterGameTypes(engine::ClassRegistry::Global());
    engine.Scenes().Source(engine::SceneFileSource());
    // Before the first scene, so that the pictures it names are read with their pixels.
    Display display(engine, windowed, screenshot.has_value());
    if (!engine.Scenes().LoadScene(firstScene)) {
        std::fprintf(stderr, "orvane: the first scene [%.*s] could not be loaded\n",
                     static_cast<int>(firstScene.size()), firstScene.data());
        return 1;
    }
    std::printf("orvane: scene [%s] loaded, %zu root object(s)\n", engine.Scenes().ActiveScene().Name().c_str(),
                engine.Scenes().ActiveScene().RootCount());
    // Without its start-up object the launch scene would run for ever with nothing shown (a test scene has none).
    if (firstScene == kLaunchScene && !HasStartUp(engine.Scenes().ActiveScene())) {
        std::fprintf(stderr, "orvane: the start-up scene [%s] has no active start-up object (%s)\n",
                     kLaunchScene.data(), std::string(engine::TypeName<Orvane::StartUp>()).c_str());
        return 1;
    }

    ScreenCamera screenCamera;
    if (cameraName) {
        if (!screenCamera.Choose(engine, *cameraName)) {
            std::fprintf(stderr, "orvane: the scene [%s] has no camera on an object named [%s]\n",
                         engine.Scenes().ActiveScene().Name().c_str(), cameraName->c_str());
            return 1;
        }
        std::printf("orvane: drawing through the camera [%s] only\n", cameraName->c_str());
    }
    if (display.Windowed() && !screenshot) {
        // Real time at up to 60 frames a second until the window closes or a limit given is reached.
        std::uint64_t drawn = 0;
        engine.AddHook(engine::HookPoint::EndOfFrame, [&] {
            ++drawn;
            if ((options.frames && drawn >= *options.frames) ||
                (options.seconds && engine.TimeData().time >= *options.seconds - 1e-9))
                engine.Quit();
        });
        engine.TargetFrameRate(60);
        engine.Run();
        std::printf("orvane: windowed run ended after %llu frame(s)\n", static_cast<unsigned long long>(drawn));
        return Stopped(engine);
    }

    // Headless and screenshots: frames of a fixed step, as fast as they run, until the first limit given is reached.
    const bool limited = options.frames || options.seconds;
    const double seconds = options.seconds ? *options.seconds : (limited ? 0 : kDefaultHeadlessSeconds);
    std::uint64_t frames = 0;
    while (!engine.IsShutDown()) {
        if (options.frames && frames >= *options.frames) break;
        if ((options.seconds || !limited) && engine.TimeData().time >= seconds - 1e-9) break;
        engine.Step(kFrameStep);
        ++frames;
    }
    const double gameTime = engine.TimeData().time;
    engine.Quit();
    std::printf("orvane: %s run ended after %llu frame(s), %.3f s of game time\n",
                display.Windowed() ? "screenshot" : "headless", static_cast<unsigned long long>(frames), gameTime);
    if (engine.ExitStatus() != 0) return Stopped(engine);
    if (screenshot) {
        if (!display.SaveScreenshot(*screenshot)) return 1;
        std::printf("orvane: screenshot written to [%s]\n", screenshot->string().c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string screenshotError;
    const std::optional<std::filesystem::path> screenshot = TakeScreenshotFlag(args, screenshotError);
    if (!screenshotError.empty()) {
        std::fprintf(stderr, "orvane: %s\ntry --help\n", screenshotError.c_str());
        return 2;
    }
    // A scene other than the start-up scene, for looking at test scenes ("Test_Skins").
    const std::optional<std::string> scene = TakeValueFlag(args, "--scene", "a scene name", screenshotError);
    if (!screenshotError.empty()) {
        std::fprintf(stderr, "orvane: %s\ntry --help\n", screenshotError.c_str());
        return 2;
    }
    // One camera over the whole screen ("MapCamera"), the others off.
    const std::optional<std::string> camera =
        TakeValueFlag(args, "--camera", "a camera's object name", screenshotError);
    if (!screenshotError.empty()) {
        std::fprintf(stderr, "orvane: %s\ntry --help\n", screenshotError.c_str());
        return 2;
    }
    // Writes a scene's navigation mesh for its loads ("Stage_001"), then stops.
    const std::optional<std::string> bakeNav = TakeValueFlag(args, "--bake-nav", "a scene name", screenshotError);
    if (!screenshotError.empty()) {
        std::fprintf(stderr, "orvane: %s\ntry --help\n", screenshotError.c_str());
        return 2;
    }
    const engine::LaunchParse parsed = engine::ParseLaunchOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "orvane: %s\ntry --help\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options->help) {
        // The flags of the launch options, with the one this program adds before the closing note.
        std::string usage = engine::LaunchUsage();
        usage.insert(std::min(usage.find("A value"), usage.size()),
                     "  --screenshot FILE draw in a window and write the last frame as a PNG file\n"
                     "  --scene NAME      start in this scene instead of the start-up scene\n"
                     "  --camera NAME     draw only through the camera on the object NAME, over the whole screen\n"
                     "  --bake-nav SCENE  write the navigation mesh of SCENE where its surface keeps it, then stop\n");
        std::fputs(usage.c_str(), stdout);
        return 0;
    }
    try {
        if (bakeNav) return BakeNav(*bakeNav);
        return Run(*parsed.options, screenshot, scene ? std::string_view(*scene) : kLaunchScene, camera);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        return 1;
    }
}
