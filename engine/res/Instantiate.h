#pragma once

#include "engine/base/Failure.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <cstddef>
#include <type_traits>

namespace engine {

// Copies of object trees, of templates and of live objects alike.
// - The copy holds every object of original's tree in sibling order, with its name, active flag, layer, transform
//   and components; components are made by their registered type (ClassRegistry::Global()) and their fields copied
//   through their field lists (FieldList::CopyFields), a behaviour's enabled flag with them. The root of the copy
//   is named original's name + "(Clone)"; the objects below keep their names.
// - Handle fields that point into original's tree point at the matching object or component of the copy; handles
//   to anything outside the tree are kept.
// - The copy is built apart (in the template scene), then placed: under parent, or else as a root of the active
//   scene (of the scene being filled, inside a scene source). It wakes there like any new object: Awake and OnEnable
//   for each behaviour on an active object once the whole copy is in place, Start before its first Update. A copy
//   placed under a template object stays asleep, as that object does.
// - Pose: without parent, the root of the copy takes original's world position, rotation and scale. Under parent,
//   keepWorld keeps that world pose as well; otherwise the root keeps original's local values, now relative to parent.
// Failures (nothing is left behind):
// - MissingObject when original is none or destroyed, or when parent is a handle whose object was destroyed.
// - Usage, before anything is made, when a component in the tree has a type that is not registered in
//   ClassRegistry::Global(): register it at start-up with ClassRegistry::Global().Add<T>("Full.Name"). Usage also
//   for a field that can not be copied (FieldList::CopyFields).
// None (error in the log) when parent is being destroyed.
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<Transform>& parent = {},
                             bool keepWorld = false);

// Copies the tree of the object that carries original, as above, and gives the copy's matching component (the one
// at original's place among its object's components).
template <class T>
    requires(std::is_base_of_v<Component, T>)
Ref<T> Instantiate(const Ref<T>& original, const Ref<Transform>& parent = {}, bool keepWorld = false);

// ==== implementation ====

namespace res_detail {
// original's place among its object's components; MissingObject when none or destroyed.
std::size_t ComponentIndex(const Ref<Component>& original);
}  // namespace res_detail

template <class T>
    requires(std::is_base_of_v<Component, T>)
Ref<T> Instantiate(const Ref<T>& original, const Ref<Transform>& parent, bool keepWorld) {
    std::size_t index = res_detail::ComponentIndex(original);
    Ref<SceneObject> copy = Instantiate(Ref<SceneObject>(original->Owner()), parent, keepWorld);
    if (!copy || index >= copy->ComponentCount()) return {};
    return RefCast<T>(copy->ComponentAt(index));
}

}  // namespace engine
