#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Orvane {

// Placing helpers of the home screens.
struct ComponentExtend {
    // trans becomes a child of parent, then Reset.
    static void SetRoot(const engine::Ref<engine::Transform>& trans, const engine::Ref<engine::Transform>& parent);
    static void SetRoot(const engine::Ref<engine::SceneObject>& go, const engine::Ref<engine::Transform>& parent);
    // Local position zero, local scale one, no local rotation.
    static void Reset(engine::Transform& trans);
};

}  // namespace Orvane
