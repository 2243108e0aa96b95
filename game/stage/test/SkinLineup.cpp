/*
 * Loads one clone for each path and hangs it under this object, so the row moves and turns with
 * it.
 */
#include "game/stage/test/SkinLineup.h"

#include "framework/core/res/ResMgr.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"

namespace Orvane::PlayStage::Test {

void SkinLineup::Start() {
    // Three paths at spacing 1.5 give -1.5, so the clones stand at -1.5, 0 and 1.5.
    const float first = -spacing * (static_cast<float>(paths.size()) - 1) / 2;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        engine::Ref<engine::SceneObject> skin = MgrBase::ResMgr::LoadInstan(paths[i]);
        // A failed load leaves a gap, as places follow the index.
        if (!skin) continue;  // logged by the loader
        engine::Transform& t = skin->GetTransform();
        t.SetParent(engine::Ref<engine::Transform>(GetTransform()), false);
        t.LocalPosition({first + spacing * static_cast<float>(i), 0, 0});
        t.LocalRotation(engine::Quaternion::Euler(0, yaw, 0));
    }
}

}  // namespace Orvane::PlayStage::Test
