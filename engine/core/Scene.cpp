#include "engine/core/Scene.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <fmt/format.h>

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() = default;

Ref<SceneObject> Scene::RootAt(std::size_t index) const {
    if (index >= roots_.size())
        throw IndexOutOfRange(fmt::format("scene: root [{}] of [{}], which has {}", index, name_, roots_.size()));
    return Ref<SceneObject>(roots_[index].get());
}

void Scene::GetRootObjects(std::vector<Ref<SceneObject>>& out) const {
    out.clear();
    out.reserve(roots_.size());
    for (const auto& root : roots_) out.push_back(Ref<SceneObject>(root.get()));
}

std::vector<Ref<SceneObject>> Scene::RootObjects() const {
    std::vector<Ref<SceneObject>> out;
    GetRootObjects(out);
    return out;
}

void Scene::Run() {
    running_ = true;
    std::vector<SceneObject*> roots;
    for (const auto& root : roots_) roots.push_back(root.get());
    SceneObject::RefreshTrees(roots);
}

void Scene::DestroyAll() {
    std::vector<SceneObject*> roots;
    for (const auto& root : roots_) roots.push_back(root.get());
    for (SceneObject* root : roots)
        if (!root->IsDestroyed() && root->scene_ == this) root->DestroyTree();
    // Left now: objects made by the destroy callbacks themselves, which go with the scene without callbacks of
    // their own, and objects whose destruction is under way further up the stack (a load from an OnDestroy), which
    // that destruction finishes and takes out of this scene.
    std::size_t dropped = 0;
    for (std::size_t i = roots_.size(); i-- > 0;) {
        if (roots_[i]->destroying_) continue;
        std::unique_ptr<SceneObject> root = roots_.TakeAt(i);
        root->EndLives();
        Engine::Current().Bury(std::move(root));
        ++dropped;
    }
    if (dropped > 0) Log::Warning("scene: {} object(s) made while [{}] was unloading are dropped", dropped, name_);
    running_ = false;
}

void Scene::Discard() {
    running_ = false;
    Engine& engine = Engine::Current();
    while (!roots_.empty()) {
        std::unique_ptr<SceneObject> root = roots_.TakeAt(roots_.size() - 1);
        root->EndLives();
        engine.Bury(std::move(root));
    }
}

}  // namespace engine
