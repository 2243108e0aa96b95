#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <string>
#include <type_traits>

// Operations on the scene graph that the whole game repeats. The nested groups (Util::Random, Util::List,
// Util::Math, Util::V3, Util::String, Util::Color, Util::BitMask, Util::Reflection, Util::Delegate, Util::RT) have
// headers of their own.
// - Each operation takes scene objects, components or transforms, by handle or by reference, and works on their
//   transforms. A handle that is none or destroyed throws MissingObject before anything changes, except a root
//   given as a transform to an attach whose child is a transform too: a none root detaches the child to the top
//   of its scene, and the local resets then apply relative to the world.
// - Main thread only.

namespace Util {

namespace detail {

template <class T>
concept SceneNode = std::is_same_v<std::remove_cv_t<T>, engine::SceneObject> ||
                    std::is_base_of_v<engine::Component, std::remove_cv_t<T>>;

// The transform of a node; MissingObject naming the operation for none or destroyed.
template <SceneNode T>
engine::Transform& TransformOf(const engine::Ref<T>& node, const char* operation) {
    if (!node) throw engine::MissingObject(std::string(operation) + ": the object is none or destroyed");
    return node->GetTransform();
}

enum class Reset { Position, RotationPosition, RotationPositionScale };

void Attach(engine::Transform& child, engine::Transform* root, Reset reset);

template <SceneNode C, SceneNode R>
void Attach(const engine::Ref<C>& child, const engine::Ref<R>& root, Reset reset, const char* operation) {
    engine::Transform& childTransform = TransformOf(child, operation);
    constexpr bool transforms = std::is_base_of_v<engine::Transform, C> && std::is_base_of_v<engine::Transform, R>;
    if (transforms && !root) {
        Attach(childTransform, nullptr, reset);
        return;
    }
    Attach(childTransform, &TransformOf(root, operation), reset);
}

void DestroyAllChild(engine::Transform& tsf);
void SetLayerAllChild(engine::Transform& tsf, int layer);

}  // namespace detail

// --- attaching ---
// Makes root the parent of child, keeping its world placement, then resets the child's local position to zero.
template <detail::SceneNode C, detail::SceneNode R>
void SetParent0(const engine::Ref<C>& child, const engine::Ref<R>& root) {
    detail::Attach(child, root, detail::Reset::Position, "Util.SetParent0");
}
// The same, then the local rotation to the identity before the position to zero.
template <detail::SceneNode C, detail::SceneNode R>
void SetParent01(const engine::Ref<C>& child, const engine::Ref<R>& root) {
    detail::Attach(child, root, detail::Reset::RotationPosition, "Util.SetParent01");
}
// The same, then also the local scale to one: the child sits at root's origin, aligned with it, at its scale.
template <detail::SceneNode C, detail::SceneNode R>
void SetParent001(const engine::Ref<C>& child, const engine::Ref<R>& root) {
    detail::Attach(child, root, detail::Reset::RotationPositionScale, "Util.SetParent001");
}
template <detail::SceneNode C, detail::SceneNode R>
void SetParent0(C& child, R& root) {
    SetParent0(engine::Ref<C>(child), engine::Ref<R>(root));
}
template <detail::SceneNode C, detail::SceneNode R>
void SetParent01(C& child, R& root) {
    SetParent01(engine::Ref<C>(child), engine::Ref<R>(root));
}
template <detail::SceneNode C, detail::SceneNode R>
void SetParent001(C& child, R& root) {
    SetParent001(engine::Ref<C>(child), engine::Ref<R>(root));
}

// --- sub-trees ---
// Asks the engine to destroy the object of every direct child. Destruction takes effect at the end of the frame,
// so the children are still there (and counted) when this returns; the node itself stays.
template <detail::SceneNode T>
void DestoryAllChild(const engine::Ref<T>& tsf) {
    detail::DestroyAllChild(detail::TransformOf(tsf, "Util.DestoryAllChild"));
}
template <detail::SceneNode T>
void DestoryAllChild(T& tsf) {
    DestoryAllChild(engine::Ref<T>(tsf));
}

// Puts the node's object and every descendant on layer (0..31, else InvalidArgument before any change), parents
// before their children, children in sibling order.
template <detail::SceneNode T>
void SetLayerAllChild(const engine::Ref<T>& tsf, int layer) {
    detail::SetLayerAllChild(detail::TransformOf(tsf, "Util.SetLayerAllChild"), layer);
}
template <detail::SceneNode T>
void SetLayerAllChild(T& tsf, int layer) {
    SetLayerAllChild(engine::Ref<T>(tsf), layer);
}

// The names from the topmost ancestor down to go, joined by "/": "Root/Panel/Button"; a top object gives its
// name alone.
std::string GetFullPath(const engine::Ref<engine::SceneObject>& go);

// --- fields ---
// Copies every field of to's run-time class (its registered field list, inherited fields included) from from
// into to, in list order; shallow: a handle or shared pointer ends up shared. Usage when to's class is not in the
// ClassRegistry; InvalidArgument when from is not of to's class or derived from it (nothing copied then).
void Copy(const engine::Object& from, engine::Object& to);

}  // namespace Util
