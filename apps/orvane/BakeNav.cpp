/*
 * Runs a scene for one frame and saves the navigation meshes its surfaces build. BakeNav sets the
 * resource root, boots an engine, and registers the game's types and the scene source before it
 * loads the scene. After one step it gathers the surfaces from the object tree, then builds,
 * serialises and writes them one at a time. The first failure ends the run with status 1, so files
 * written for earlier surfaces stay on disk.
 */
#include "BakeNav.h"

#include "game/screens/RegisterGameTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/Resources.h"
#include "engine/res/SceneFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Appends this object's surfaces and then those of its descendants, depth first, so a parent's are
// written before its children's.
void Surfaces(const engine::Transform& at, std::vector<engine::Ref<engine::NavMeshSurface>>& out) {
    for (const engine::Ref<engine::NavMeshSurface>& s : at.Owner().GetComponents<engine::NavMeshSurface>())
        out.push_back(s);
    for (std::size_t i = 0; i < at.ChildCount(); ++i) Surfaces(*at.Child(i).Get(), out);
}

}  // namespace

int BakeNav(std::string_view scene) {
    // The same assets as a run (the installed game keeps them elsewhere than the source tree).
    if (const char* assets = std::getenv("ORVANE_ASSETS_DIR"); assets != nullptr && *assets != '\0')
        engine::Resources::Root(assets);
    engine::Engine engine({.prefs = {.file = {}, .inMemory = true}, .clock = nullptr, .frameStep = 1.0 / 30});
    Orvane::RegisterGameTypes(engine::ClassRegistry::Global());
    engine.Scenes().Source(engine::SceneFileSource());
    const std::string name(scene);
    if (!engine.Scenes().LoadScene(name)) {
        std::fprintf(stderr, "orvane: --bake-nav: the scene [%s] could not be loaded\n", name.c_str());
        return 1;
    }
    // Comes before the collection below, so that surfaces added during this frame are found too.
    engine.Step(1.0 / 30);
    std::vector<engine::Ref<engine::NavMeshSurface>> surfaces;
    const engine::Scene& loaded = engine.Scenes().ActiveScene();
    for (std::size_t i = 0; i < loaded.RootCount(); ++i) Surfaces(loaded.RootAt(i)->GetTransform(), surfaces);
    int written = 0;
    for (const engine::Ref<engine::NavMeshSurface>& surface : surfaces) {
        // A surface without a file is skipped and not counted, so a scene holding only such
        // surfaces ends in the error after the loop.
        if (surface->bakedFile.empty()) continue;
        // The extension is appended to the name: nav/a becomes nav/a.bytes under the root.
        const std::filesystem::path file = engine::Resources::Root() / (surface->bakedFile + ".bytes");
        if (!surface->Build() || !surface->Data()) {
            std::fprintf(stderr, "orvane: --bake-nav: no mesh could be built for [%s]\n", file.string().c_str());
            return 1;
        }
        const std::vector<std::uint8_t> bytes = surface->Data()->ToBytes();
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "orvane: --bake-nav: [%s] could not be written\n", file.string().c_str());
            return 1;
        }
        std::printf("orvane: --bake-nav: wrote [%s], %zu bytes\n", file.string().c_str(), bytes.size());
        ++written;
    }
    if (written == 0) {
        std::fprintf(stderr, "orvane: --bake-nav: the scene [%s] has no navigation surface with a baked file\n",
                     name.c_str());
        return 1;
    }
    return 0;
}
