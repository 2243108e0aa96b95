#pragma once

#include "engine/core/Behaviour.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshGeometry.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Scene;

// Makes its scene's navigation mesh the current one when it wakes (which, in a scene that loads, is once every object
// of the scene is there), until it is destroyed with its scene: the baked mesh when it has one, which costs the load
// nothing; otherwise it builds the mesh then, inside the frame of the load (about a tenth of a second for a level).
// - The geometry is every NavMeshSource on an object active in its scene, and what the geometry collectors add:
//   the hook by which other parts of the engine (colliders, rendered meshes) bring their shapes.
class NavMeshSurface : public Behaviour {
public:
    // Adds a scene's shapes of one kind to the geometry; registered at start-up.
    using Collector = std::function<void(const Scene& scene, NavMeshGeometry& geometry)>;

    NavMeshBuildSettings settings;
    // A mesh built ahead of time for this scene (baked); used as it is when the surface wakes, never rebuilt then.
    std::shared_ptr<NavMeshData> baked;
    // Where the scene keeps its baked mesh (a resource path, NavMeshData::ToBytes in a ".bytes" file), read when
    // the surface wakes without baked. A file that is missing, unreadable or made with other settings is passed
    // over with a warning and the mesh is built.
    std::string bakedFile;

    // Builds the mesh again from the scene as it is now and makes it current; false (error logged) when nothing
    // could be built, and the mesh it had stays.
    bool Build();
    // The mesh it built; none before a build, or when the build found nothing.
    const std::shared_ptr<NavMeshData>& Data() const { return data_; }

    // --- collectors (process-wide, called in the order added) ---
    // Returns an id for RemoveCollector; InvalidArgument for an empty function.
    static std::uint64_t AddCollector(Collector collector);
    static void RemoveCollector(std::uint64_t id);

    BOOST_DESCRIBE_CLASS(NavMeshSurface, (Behaviour), (settings, bakedFile), (), ())

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<NavMeshData> data_;
};

}  // namespace engine
