/*
 * Loads and clones templates, turning failures inside the guarded calls into a log pair and none.
 */
#include "framework/core/res/ResMgr.h"

namespace MgrBase {

engine::Ref<engine::SceneObject> ResMgr::Load(std::string_view path) {
    return Guarded(path, [&] { return engine::Resources::Load(path); });
}

engine::Ref<engine::SceneObject> ResMgr::Instan(const engine::Ref<engine::SceneObject>& pfb) {
    return engine::Instantiate(pfb);
}

engine::Ref<engine::SceneObject> ResMgr::LoadInstan(std::string_view path) {
    // The inner Load has its own guard, so a loader failure is logged there first; cloning the
    // resulting none then throws and logs the path again.
    return Guarded(path, [&] { return engine::Instantiate(Load(path)); });
}

void ResMgr::LogFailure(std::string_view path, std::exception_ptr failure) {
    std::string head = "[Load][Error]";
    head += path;
    engine::Log::Error(head);
    engine::Log::Exception(failure);
}

}  // namespace MgrBase
