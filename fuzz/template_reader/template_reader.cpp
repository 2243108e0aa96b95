// The template reader on one template file: the input is read as Prefab/Fuzz/Input.json, loaded by path as the
// game loads its templates, copied into the live scene and run for two frames.
#include "game/screens/RegisterGameTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/Instantiate.h"
#include "engine/res/Resources.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace {

std::filesystem::path input;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    Orvane::RegisterGameTypes(engine::ClassRegistry::Global());
    input = fuzz::UseAssetsCopy() / "Prefab/Fuzz/Input.json";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile(input, fuzz::Text(data, size));
    fuzz::Headless headless;
    engine::Resources::UnloadAll();
    engine::Ref<engine::SceneObject> root = engine::Resources::Load("Prefab/Fuzz/Input");
    if (root) {
        engine::Ref<engine::SceneObject> copy = engine::Instantiate(root);
        if (!copy) return 0;
        headless.StepFrames(2);
    }
    return 0;
}
