#include "engine/nav/NavMeshSurface.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"

#include <exception>
#include <map>

namespace engine {
namespace {

struct Collectors {
    std::map<std::uint64_t, NavMeshSurface::Collector> byId;  // in order added
    std::uint64_t nextId = 1;
};

Collectors& TheCollectors() {
    static Collectors collectors;
    return collectors;
}

void CollectSources(const Transform& t, NavMeshGeometry& geometry, std::vector<Ref<NavMeshSource>>& buffer) {
    if (!t.Owner().ActiveInHierarchy()) return;
    t.Owner().GetComponents(buffer);
    for (const Ref<NavMeshSource>& source : buffer) source->Collect(geometry);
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

void NavMeshSurface::Awake() {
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
    if (!built) {
        Log::Error("nav: scene [{}] has no navigation mesh", scene.Name());
        return false;
    }
    data_ = std::move(built);
    NavMesh::Use(data_);
    return true;
}

void NavMeshSurface::OnDestroy() {
    if (data_ && NavMesh::Current() == data_) NavMesh::Use(nullptr);
}

}  // namespace engine
