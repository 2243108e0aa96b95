/*
 * Creates the named object under parent and keeps its transform as root, through which it is
 * reached.
 */
#include "game/shell/model/PoolMgr.h"

#include "engine/core/SceneObject.h"

namespace Orvane {

PoolMgr::PoolMgr(engine::Ref<engine::Transform> parent, bool createRoot, std::string name) {
    engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create(std::move(name), std::move(parent));
    root = holder->GetTransform();
}

}  // namespace Orvane
