/*
 * Makes one named camera fill the screen and keeps it that way. Choose searches the active scene's
 * roots in order, applies the choice at once and adds a hook that applies it again after each
 * update. The destructor removes that hook through the stored engine, which must therefore still
 * be alive.
 */
#include "ScreenCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <vector>

namespace {

// Depth first, parent before children; an object with the right name but no camera does not end
// the search.
engine::Ref<engine::Camera> FindCamera(const engine::Transform& at, const std::string& name) {
    if (at.Owner().Name() == name)
        if (engine::Ref<engine::Camera> camera = at.Owner().GetComponent<engine::Camera>()) return camera;
    for (std::size_t i = 0; i < at.ChildCount(); ++i)
        if (engine::Ref<engine::Camera> found = FindCamera(*at.Child(i), name)) return found;
    return {};
}

// The chosen camera on, over the whole screen, every other camera off: run before every frame is drawn, as the
// scene's own code switches cameras on and off.
void Apply(const engine::Ref<engine::Camera>& chosen) {
    if (!chosen) return;
    // An inactive ancestor would keep the camera's object inactive, so the whole chain up to the
    // root is switched on.
    for (engine::Ref<engine::Transform> t(chosen->GetTransform()); t; t = t->Parent())
        if (!t->Owner().ActiveSelf()) t->Owner().SetActive(true);
    chosen->Enabled(true);
    chosen->rect = {0, 0, 1, 1};
    std::vector<engine::Ref<engine::Camera>> cameras;
    engine::Camera::AllCameras(cameras);
    for (const engine::Ref<engine::Camera>& camera : cameras)
        if (camera != chosen) camera->Enabled(false);
}

}  // namespace

bool ScreenCamera::Choose(engine::Engine& engine, const std::string& name) {
    engine::Ref<engine::Camera> chosen;
    for (const engine::Ref<engine::SceneObject>& root : engine.Scenes().ActiveScene().RootObjects())
        if ((chosen = FindCamera(root->GetTransform(), name))) break;
    if (!chosen) return false;
    engine_ = &engine;
    // The hook holds its own copy of the reference and nothing of this object.
    hook_ = engine.AddHook(engine::HookPoint::AfterUpdate, [chosen] { Apply(chosen); });
    Apply(chosen);
    return true;
}

ScreenCamera::~ScreenCamera() {
    if (engine_ && hook_ != 0) engine_->RemoveHook(hook_);
}
