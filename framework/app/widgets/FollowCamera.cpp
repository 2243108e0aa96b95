/*
 * Keeps one static reference to the rig and one static pitch, shared by all callers. Awake
 * registers the waking rig in place of any earlier one. Instance searches the scenes only when
 * that reference is none or destroyed, and Pitch goes through Instance whenever it has no cached
 * angle.
 */
#include "framework/app/widgets/FollowCamera.h"

#include "engine/base/Failure.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace {

engine::Ref<FollowCamera> Search(const engine::Scene& scene) {
    std::vector<engine::Ref<engine::SceneObject>> roots;
    scene.GetRootObjects(roots);
    for (const auto& r : roots)
        if (auto found = r->GetComponentInChildren<FollowCamera>()) return found;
    return {};
}

}  // namespace

void FollowCamera::Awake() { _instance = engine::Ref<FollowCamera>(*this); }

void FollowCamera::OnDestroy() {
    _instance = {};
    // Without this reset the next Pitch call would return the angle of the destroyed rig.
    pitch = 0;
}

engine::Ref<FollowCamera> FollowCamera::Instance() {
    if (!_instance && engine::Engine::Exists()) {
        engine::SceneManager& scenes = engine::Engine::Current().Scenes();
        _instance = Search(scenes.ActiveScene());
        if (!_instance) _instance = Search(scenes.Persistent());
    }
    return _instance;
}

float FollowCamera::Pitch() {
    if (pitch != 0) return pitch;
    engine::Ref<FollowCamera> rig = Instance();
    if (!rig) throw engine::MissingObject("FollowCamera: no rig in the loaded scenes to read the pitch of");
    pitch = rig->GetTransform().EulerAngles().x;
    return pitch;
}
