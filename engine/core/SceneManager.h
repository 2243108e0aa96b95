#pragma once

#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class SceneLoadOperation;
class SceneObject;

// Fills a new, empty scene named scene.Name() with its objects (from assets/Scenes/<name>.json, in the game);
// returns false when it knows no scene of that name. Objects made with SceneObject::Create during the call go into
// that scene; their behaviours wake after the call, once the whole scene is there.
using SceneSource = std::function<bool(Scene& scene)>;

// The loaded scene, the persistent set, and scene loading (single mode: a load replaces the loaded scene).
// - At start-up the loaded scene is an empty one named "Untitled".
// - A load destroys every object of the loaded scene with its destroy callbacks (OnDisable, OnDestroy); objects
//   kept across loads stay. The new scene's behaviours then wake (Awake, OnEnable) and start in the next frame.
// - An unknown scene (the source says no, throws, or there is no source) logs an error and unloads nothing.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // --- scenes ---
    Scene& ActiveScene() const { return *active_; }
    // The objects kept across loads, as a scene of their own named "KeptAcrossLoads".
    Scene& Persistent() const { return *persistent_; }
    // Objects of loaded templates, and clones while they are being built: a scene named "Templates" that never
    // runs, so nothing in it wakes or gets callbacks, and Find never sees it. Its objects go with the engine,
    // without callbacks.
    Scene& Templates() const { return *templates_; }

    // Moves a root object (and what is below it) into the persistent set, where loads do not reach it. MissingObject
    // for none or destroyed; a non-root object is not moved (warning in the log): move its root instead.
    void KeepAcrossLoads(const Ref<SceneObject>& object);
    // Moves a root object (and what is below it) to the end of scene's roots: the loaded scene, the persistent set,
    // the templates or the scene a source is filling. Its behaviours wake, enable or disable as the scene runs or
    // not. MissingObject for none or destroyed; InvalidArgument for another scene; a non-root object, or one being
    // destroyed, is not moved (warning in the log).
    void MoveToScene(const Ref<SceneObject>& object, Scene& scene);

    // --- loading ---
    void Source(SceneSource source) { source_ = std::move(source); }
    // Replaces the loaded scene now, also from inside a callback (memory of the old objects is released at the end of
    // the frame, so the code that called stays safe). False for an unknown scene.
    bool LoadScene(std::string_view name);
    // Builds the new scene now, hidden, and lets it replace the loaded one at the end of a later frame (see
    // SceneLoadOperation). Several loads finish one after the other, in the order asked.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);

private:
    friend class Engine;
    friend class SceneObject;

    // Frames a pending load takes before its scene replaces the loaded one; progress climbs to 0.9 meanwhile.
    static constexpr int kAsyncFrames = 3;

    // True (error logged) while a load is building a scene or unloading the old one: those steps do not nest.
    bool Refuse(std::string_view name) const;
    // Where SceneObject::Create puts a new root: the scene being filled, else the loaded one.
    Scene& CreationScene() const { return filling_ ? *filling_ : *active_; }
    // The scene the source built, or null (error logged) when it did not.
    std::unique_ptr<Scene> Build(std::string_view name);
    void Activate(std::unique_ptr<Scene> next);
    // End of frame: moves the pending loads on.
    void AdvanceLoads();
    // Shutdown: pending loads fail, every scene is destroyed with callbacks.
    void DestroyAll();

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> templates_;  // never runs
    Scene* filling_ = nullptr;          // the scene a source is filling
    bool unloading_ = false;            // a load is destroying the old scene
    SceneSource source_;
    std::vector<std::shared_ptr<SceneLoadOperation>> loads_;  // pending, in the order asked
};

}  // namespace engine
