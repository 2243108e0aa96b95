/*
 * Implements the non-template side of the scene helpers: attaching with local resets, walking a
 * sub-tree to destroy or relayer it, building a path, and copying registered fields. The header's
 * templates turn handles into transforms and call the detail functions, which therefore do not
 * check for none. Nothing here keeps state between calls.
 */
#include "framework/core/util/Util.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/reflect/ClassRegistry.h"

#include <fmt/format.h>

#include <typeinfo>
#include <vector>

namespace Util {

namespace detail {

void Attach(engine::Transform& child, engine::Transform* root, Reset reset) {
    child.SetParent(root ? engine::Ref<engine::Transform>(*root) : engine::Ref<engine::Transform>(), true);
    // Runs after SetParent, which sets local values that keep the world placement, so the resets
    // must come last to have effect. A child at x 5 under an unrotated, unscaled root at x 2 first
    // gets local x 3, then 0.
    if (reset != Reset::Position) child.LocalRotation(engine::Quaternion::identity);
    child.LocalPosition(engine::Vector3::zero);
    if (reset == Reset::RotationPositionScale) child.LocalScale(engine::Vector3::one);
}

void DestroyAllChild(engine::Transform& tsf) {
    // The count is read again each turn: destruction waits for the end of the frame, so it does not shrink.
    for (std::size_t i = 0; i < tsf.ChildCount(); ++i)
        engine::Destroy(engine::Ref<engine::SceneObject>(tsf.Child(i)->Owner()));
}

namespace {

void SetLayerTree(engine::Transform& tsf, int layer) {
    tsf.Owner().Layer(layer);
    for (std::size_t i = 0; i < tsf.ChildCount(); ++i) SetLayerTree(*tsf.Child(i), layer);
}

}  // namespace

void SetLayerAllChild(engine::Transform& tsf, int layer) {
    if (layer < 0 || layer > 31)
        throw engine::InvalidArgument(fmt::format("Util.SetLayerAllChild: layer [{}] is not 0..31", layer));
    SetLayerTree(tsf, layer);
}

}  // namespace detail

std::string GetFullPath(const engine::Ref<engine::SceneObject>& go) {
    // TransformOf rejects a none or destroyed go, so the loop may dereference it unchecked.
    std::string path = detail::TransformOf(go, "Util.GetFullPath").Owner().Name();
    for (engine::Ref<engine::Transform> up = go->GetTransform().Parent(); up; up = up->Parent())
        path = up->Owner().Name() + "/" + path;
    return path;
}

void Copy(const engine::Object& from, engine::Object& to) {
    // The lookup uses the target's run-time class, so fields that only a more derived from has are
    // left out.
    const engine::ClassEntry* entry = engine::ClassRegistry::Global().FindByType(typeid(to));
    if (entry == nullptr)
        throw engine::Usage(fmt::format("Util.Copy: the class of the target, [{}], is not registered",
                                        engine::DemangledTypeName(typeid(to))));
    if (entry->Fields().Count() == 0) return;
    try {
        entry->Fields().CopyFields(from, to);
    } catch (const engine::InvalidCast&) {
        // Only the class check raises it, before any field is copied.
        throw engine::InvalidArgument(
            fmt::format("Util.Copy: a [{}] is not a [{}]", engine::DemangledTypeName(typeid(from)), entry->Name()));
    }
}

}  // namespace Util
