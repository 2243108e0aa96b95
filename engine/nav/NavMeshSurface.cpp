/*
 * Chooses between a baked mesh and one built from the scene, and makes the result current through
 * NavMesh::Use. On waking, a usable baked mesh settles it; otherwise Build gathers sources down
 * the active hierarchy, runs the process-wide collectors after them and turns the lot into data.
 * data_ keeps what this surface last put in use, so that destroying it can tell whether the
 * current mesh is still its own.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/res/Resources.h"

#include <exception>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace engine {
namespace {

struct Collectors {
    // Ids only grow, so key order is the order of adding, and a removed id is not handed out
    // again.
    std::map<std::uint64_t, NavMeshSurface::Collector> byId;  // in order added
    std::uint64_t nextId = 1;
};

Collectors& TheCollectors() {
    // Made on the first call, so a registration during static initialisation already finds it.
    static Collectors collectors;
    return collectors;
}

void CollectSources(const Transform& t, NavMeshGeometry& geometry, std::vector<Ref<NavMeshSource>>& buffer) {
    // Ends the descent as well: below an inactive object nothing is active in the hierarchy.
    if (!t.Owner().ActiveInHierarchy()) return;
    t.Owner().GetComponents(buffer);
    for (const Ref<NavMeshSource>& source : buffer) source->Collect(geometry);
    // The buffer is finished with before the children reuse it, so one vector serves the whole
    // recursion.
    for (std::size_t i = 0; i < t.ChildCount(); ++i) CollectSources(*t.Child(i), geometry, buffer);
}

}  // namespace

std::uint64_t NavMeshSurface::AddCollector(Collector collector) {
    if (!collector) throw InvalidArgument("nav: an empty geometry collector");
    Collectors& c = TheCollectors();
    c.byId.emplace(c.nextId, std::move(collector));
    return c.nextId++;
}

void NavMeshSurface::RemoveCollector(std::uint64_t id) { TheCollectors().byId.erase(id); }

namespace {

bool SameSettings(const NavMeshBuildSettings& a, const NavMeshBuildSettings& b) {
    // Exact comparison, floats included: a cellSize of 0.3 against 0.31 is enough to pass the
    // baked file over.
    return a.agentRadius == b.agentRadius && a.agentHeight == b.agentHeight && a.agentMaxClimb == b.agentMaxClimb &&
           a.agentMaxSlope == b.agentMaxSlope && a.cellSize == b.cellSize && a.cellHeight == b.cellHeight &&
           a.tileSize == b.tileSize && a.maxObstacles == b.maxObstacles && a.pathEndReach == b.pathEndReach;
}

std::shared_ptr<NavMeshData> ReadBaked(const std::string& file, const NavMeshBuildSettings& settings,
                                       const std::string& scene) {
    const std::optional<std::string> bytes = Resources::ReadFileBytes(file, {".bytes"});
    if (!bytes) {
        Log::Warning("nav: scene [{}]: no baked mesh [{}], building it", scene, file);
        return nullptr;
    }
    std::shared_ptr<NavMeshData> data =
        NavMeshData::FromBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    if (!data) {
        Log::Warning("nav: scene [{}]: the baked mesh [{}] can not be read, building it", scene, file);
        return nullptr;
    }
    if (!SameSettings(data->Settings(), settings)) {
        Log::Warning("nav: scene [{}]: the baked mesh [{}] was made with other settings, building it", scene, file);
        return nullptr;
    }
    return data;
}

}  // namespace

void NavMeshSurface::Awake() {
    // A mesh already in baked goes first, and the file is then not read at all.
    if (!baked && !bakedFile.empty()) baked = ReadBaked(bakedFile, settings, Owner().GetScene().Name());
    if (baked) {
        data_ = baked;
        NavMesh::Use(data_);
        return;
    }
    Build();
}

bool NavMeshSurface::Build() {
    NavMeshGeometry geometry;
    const Scene& scene = Owner().GetScene();
    std::vector<Ref<NavMeshSource>> buffer;
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        CollectSources(scene.RootAt(i)->GetTransform(), geometry, buffer);
    for (const auto& [id, collector] : TheCollectors().byId) {
        // A collector that throws is logged and the next ones still run; nothing here takes back
        // what it had added before.
        try {
            collector(scene, geometry);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    std::shared_ptr<NavMeshData> built;
    try {
        built = NavMeshData::Build(geometry, settings);
    } catch (const InvalidArgument& e) {
        Log::Error("nav: scene [{}]: {}", scene.Name(), e.what());
    }
    // An InvalidArgument ends up here too, with built still null. Returning before data_ is
    // touched is what keeps the earlier mesh in use when a rebuild fails.
    if (!built) {
        Log::Error("nav: scene [{}] has no navigation mesh", scene.Name());
        return false;
    }
    data_ = std::move(built);
    NavMesh::Use(data_);
    return true;
}

void NavMeshSurface::OnDestroy() {
    // Another surface may have made its own mesh current since; that one must stay.
    if (data_ && NavMesh::Current() == data_) NavMesh::Use(nullptr);
}

}  // namespace engine
