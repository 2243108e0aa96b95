/*
 * Walks the active objects of the active scene and then of the persistent one, handing each to a
 * callback before its children.
 */
#include "engine/render/SceneWalk.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

void Walk(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
    // Ends the whole branch: the children of an inactive object are not looked at.
    if (!object.ActiveInHierarchy()) return;
    visit(object);
    const Transform& transform = object.GetTransform();
    // Read once, after the visit; the loop relies on the children staying as they are while it
    // runs.
    const std::size_t count = transform.ChildCount();
    for (std::size_t i = 0; i < count; ++i) Walk(transform.Child(i)->Owner(), visit);
}

void WalkScene(const Scene& scene, const std::function<void(SceneObject&)>& visit) {
    const std::size_t count = scene.RootCount();
    for (std::size_t i = 0; i < count; ++i) Walk(*scene.RootAt(i), visit);
}

}  // namespace

void ForEachActiveObject(const std::function<void(SceneObject&)>& visit) {
    if (!Engine::Exists()) return;
    SceneManager& scenes = Engine::Current().Scenes();
    WalkScene(scenes.ActiveScene(), visit);
    WalkScene(scenes.Persistent(), visit);
}

}  // namespace engine
