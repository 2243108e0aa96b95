// The scene loader on one scene file: the input is read as Scenes/Fuzz.json from a copy of the game's assets,
// loaded as the game loads a scene (the game's classes registered, its platform installed) and run for a few
// frames, so that what woke also starts and updates. Scenes it loads in turn come from the same copy.
#include "game/screens/RegisterGameTypes.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/SceneFiles.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace {

std::filesystem::path input;
engine::PlatformSettings settings;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    Orvane::RegisterGameTypes(engine::ClassRegistry::Global());
    input = fuzz::UseAssetsCopy() / "Scenes/Fuzz.json";
    settings = engine::PlatformSettings::Load(engine::PlatformSettings::DefaultsFile());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile(input, fuzz::Text(data, size));
    fuzz::Headless headless;
    engine::Engine& engine = headless.Engine();
    engine::Platform::Install({.settings = settings, .dataDir = fuzz::Scratch() / "data"});
    engine.Scenes().Source(engine::SceneFileSource());
    if (!engine.Scenes().LoadScene("Fuzz")) return 0;
    for (int frame = 0; frame < 5 && !engine.IsShutDown(); ++frame) headless.StepFrames(1);
    return 0;
}
