/*
 * Swaps whole scenes in and out and moves root objects between the scenes it holds. Both kinds of
 * load pass Refuse and then Build, which runs the source on a hidden scene. LoadScene activates
 * the result at once, while LoadSceneAsync parks it in an operation that AdvanceLoads activates
 * some frames later. filling_ and unloading_ mark the two steps that must not nest, and Refuse
 * turns away a load asked for during either.
 */
#include "engine/core/SceneManager.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/CallbackScope.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoadOperation.h"
#include "engine/core/SceneObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <utility>

namespace engine {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled")), persistent_(std::make_unique<Scene>("KeptAcrossLoads")),
      templates_(std::make_unique<Scene>("Templates")) {
    // These two run from the start, so objects made in them can be active without a call to Run.
    // templates_ keeps running_ false, and ComputeActive then gives false for its roots and so for
    // what is below them.
    active_->running_ = true;
    persistent_->running_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::KeepAcrossLoads(const Ref<SceneObject>& object) {
    SceneObject& o = *object;
    if (o.parent_ != nullptr) {
        Log::Warning("scene: [{}] is not a root object and is not kept across loads; keep its root instead", o.Name());
        return;
    }
    if (o.scene_ == persistent_.get() || o.destroying_) return;
    SceneObject::Adopt(o.Detach(), nullptr, *persistent_);
    // The persistent set is running, so an object taken out of a scene that is still being filled
    // can wake here, ahead of the rest of that scene.
    o.RefreshHierarchy();
}

void SceneManager::MoveToScene(const Ref<SceneObject>& object, Scene& scene) {
    SceneObject& o = *object;
    // A scene parked in a pending asynchronous load matches none of these four and is refused too.
    if (&scene != active_.get() && &scene != persistent_.get() && &scene != templates_.get() && &scene != filling_)
        throw InvalidArgument(
            fmt::format("scene: [{}] can not move to [{}], which this engine does not hold", o.Name(), scene.Name()));
    if (o.parent_ != nullptr) {
        Log::Warning("scene: [{}] is not a root object and is not moved to [{}]; move its root instead", o.Name(),
                     scene.Name());
        return;
    }
    if (o.destroying_) {
        Log::Warning("scene: [{}] is being destroyed and is not moved to [{}]", o.Name(), scene.Name());
        return;
    }
    if (o.scene_ == &scene) return;
    SceneObject::Adopt(o.Detach(), nullptr, scene);
    o.RefreshHierarchy();
}

std::unique_ptr<Scene> SceneManager::Build(std::string_view name) {
    auto next = std::make_unique<Scene>(std::string(name));
    bool known = false;
    if (source_) {
        SceneSource source = source_;  // the source may replace itself while it runs
        filling_ = next.get();
        {
            CallbackScope scope;
            try {
                known = source(*next);
            } catch (...) {
                Log::Exception(std::current_exception());
                known = false;
            }
        }
        // Reached after a throw as well, since the catch ends inside the block above. Left set, it
        // would make Refuse turn away later loads and keep CreationScene pointing at this scene.
        filling_ = nullptr;
    }
    if (!known) {
        Log::Error("scene: [{}] is unknown or could not be built; the loaded scene stays", name);
        next->Discard();
        Engine::Current().Bury(std::move(next));
        return nullptr;
    }
    return next;
}

void SceneManager::Activate(std::unique_ptr<Scene> next) {
    unloading_ = true;
    // The old scene stays the loaded one while its callbacks run, so that what they make goes down with it.
    active_->DestroyAll();
    // The new scene is in active_ before it runs, so what its behaviours create while waking lands
    // in it through CreationScene.
    std::unique_ptr<Scene> old = std::exchange(active_, std::move(next));
    Engine::Current().Bury(std::move(old));
    // Cleared before Run, or Refuse would reject a load asked for by a waking behaviour.
    unloading_ = false;
    // A load asked for by a waking behaviour replaces this scene in turn; the walk in Run skips what it destroyed.
    active_->Run();
}

bool SceneManager::Refuse(std::string_view name) const {
    if (filling_ == nullptr && !unloading_) return false;
    Log::Error("scene: [{}] is not loaded: another load is building a scene or unloading the old one right now", name);
    return true;
}

bool SceneManager::LoadScene(std::string_view name) {
    if (Refuse(name)) return false;
    std::unique_ptr<Scene> next = Build(name);
    if (!next) return false;
    Activate(std::move(next));
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoadOperation>(std::string(name));
    if (Refuse(name)) {
        // The caller gets an operation that is already done, so a callback it adds afterwards runs
        // at once.
        op->Finish(true);
        return op;
    }
    op->scene_ = Build(name);
    if (!op->scene_) {
        op->Finish(true);
        return op;
    }
    loads_.push_back(op);
    return op;
}

void SceneManager::AdvanceLoads() {
    if (loads_.empty() || unloading_) return;
    std::shared_ptr<SceneLoadOperation> op = loads_.front();
    // With kAsyncFrames at 3, the first three calls set progress to 0.3, 0.6 and 0.9, and the
    // fourth activates the scene. Only the front load counts frames, so the next one starts
    // counting after this one has finished.
    if (++op->frames_ <= kAsyncFrames) {
        op->progress_ = 0.9f * float(op->frames_) / float(kAsyncFrames);
        return;
    }
    // Off the list before Activate, because a waking behaviour may append a load to loads_. op
    // keeps its own share, so the erase does not free the operation.
    loads_.erase(loads_.begin());
    Activate(std::move(op->scene_));
    op->Finish(false);
}

void SceneManager::DestroyAll() {
    // Taken out of the member so that a completion callback asking for another load can not
    // disturb this walk.
    std::vector<std::shared_ptr<SceneLoadOperation>> loads = std::move(loads_);
    loads_.clear();
    for (auto& op : loads) {
        if (op->scene_) {
            op->scene_->Discard();
            Engine::Current().Bury(std::move(op->scene_));
        }
        op->Finish(true);
    }
    active_->DestroyAll();
    persistent_->DestroyAll();
    templates_->Discard();  // never awoke: nothing to call
}

}  // namespace engine
