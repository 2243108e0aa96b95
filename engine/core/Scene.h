#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SiblingList.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A named set of root objects, owning them and everything below them.
// - The loaded scene and the persistent set (objects kept across loads) are both Scenes; SceneManager owns them.
// - A scene that is being filled by a scene source does not run yet: its objects are inactive in the hierarchy,
//   so their behaviours wake only once the whole scene is there.
// - Reach a scene within a call only; after an unload it is gone.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // Filled and running (not still loading, not unloaded).
    bool IsLoaded() const { return running_; }

    // --- root objects, in sibling order ---
    std::size_t RootCount() const { return roots_.size(); }
    // IndexOutOfRange past the end.
    Ref<SceneObject> RootAt(std::size_t index) const;
    // out is cleared first.
    void GetRootObjects(std::vector<Ref<SceneObject>>& out) const;
    std::vector<Ref<SceneObject>> RootObjects() const;

private:
    friend class Engine;
    friend class SceneObject;
    friend class SceneManager;
    friend class Transform;

    // Lets the objects run: each root and what is below it becomes active as its flags say.
    void Run();
    // Destroys every object with its destroy callbacks, as an unload does.
    void DestroyAll();
    // Frees every object without callbacks: for a scene that never ran.
    void Discard();

    std::string name_;
    SiblingList roots_;
    bool running_ = false;
};

}  // namespace engine
