#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <cstddef>

namespace engine {

namespace scene_walk_detail {

template <class Visit>
void Walk(SceneObject& object, Visit& visit) {
    if (!object.ActiveInHierarchy()) return;
    visit(object);
    const Transform& transform = object.GetTransform();
    const std::size_t count = transform.ChildCount();
    for (std::size_t i = 0; i < count; ++i) Walk(transform.Child(i)->Owner(), visit);
}

template <class Visit>
void WalkScene(const Scene& scene, Visit& visit) {
    const std::size_t count = scene.RootCount();
    for (std::size_t i = 0; i < count; ++i) Walk(*scene.RootAt(i), visit);
}

}  // namespace scene_walk_detail

// Calls visit(SceneObject&) for every object active in the hierarchy, depth first in sibling order: the loaded
// scene's roots, then those of the objects kept across loads. Nothing when no engine exists.
// NOTE: visit must not change the hierarchy; the walk holds plain references. A template, so that a frame's walk
// costs no allocation for the visitor.
template <class Visit>
void ForEachActiveObject(Visit&& visit) {
    if (!Engine::Exists()) return;
    SceneManager& scenes = Engine::Current().Scenes();
    scene_walk_detail::WalkScene(scenes.ActiveScene(), visit);
    scene_walk_detail::WalkScene(scenes.Persistent(), visit);
}

}  // namespace engine
