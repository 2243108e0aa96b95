/*
 * Ties the scene-object overloads of Create to the shared building steps by passing CreateGoPool
 * as the factory, and makes the holder objects that group pools.
 */
#include "framework/core/res/PoolMgr.h"

namespace MgrBase {

void PoolMgr::RecycleAll() {
    for (const auto& pool : recycleAlls) pool->RecycleAll();
}

void PoolMgr::Create(Pool<engine::SceneObject>& rsl, const Pfb& pfb, const std::string& name) {
    Single(rsl, pfb, name, &CreateGoPool);
}

// Two templates under the name "fx" give a holder "fx" with pools "0" and "1"; an empty list still
// makes the holder.
void PoolMgr::Create(std::vector<Pool<engine::SceneObject>>& rsls, const Pfbs& pfbs, const std::string& name) {
    Array(rsls, pfbs, name, &CreateGoPool);
}

void PoolMgr::Create(std::map<std::string, Pool<engine::SceneObject>>& rsls, const PfbTable& pfbs,
                     const std::string& name) {
    Dictionary(rsls, pfbs, name, &CreateGoPool);
}

engine::Ref<engine::Transform> PoolMgr::MakeHolder(const std::string& name) {
    engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create(name);
    holder->GetTransform().SetParent(root, true);
    return holder->GetTransform();
}

}  // namespace MgrBase
