/*
 * Attaches an object or transform to a new parent and clears its local placement, so that it sits
 * on the parent's origin. The object overload only looks up the transform and hands over to the
 * other.
 */
#include "game/screens/home/ComponentExtend.h"

#include "engine/base/Failure.h"
#include "engine/core/math/Quaternion.h"

namespace Orvane {

void ComponentExtend::SetRoot(const engine::Ref<engine::Transform>& trans,
                              const engine::Ref<engine::Transform>& parent) {
    if (!trans) throw engine::MissingObject("ComponentExtend.SetRoot: no transform");
    trans->SetParent(parent, true);
    // The reset must follow SetParent, because local values are relative to the new parent.
    Reset(*trans);
}

void ComponentExtend::SetRoot(const engine::Ref<engine::SceneObject>& go,
                              const engine::Ref<engine::Transform>& parent) {
    if (!go) throw engine::MissingObject("ComponentExtend.SetRoot: no object");
    SetRoot(engine::Ref<engine::Transform>(go->GetTransform()), parent);
}

void ComponentExtend::Reset(engine::Transform& trans) {
    trans.LocalPosition(engine::Vector3(0, 0, 0));
    trans.LocalScale(engine::Vector3(1, 1, 1));
    trans.LocalRotation(engine::Quaternion::identity);
}

}  // namespace Orvane
