/*
 * Creates and lists the home screens' tasks and lends them a component to run coroutines on.
 * CreateTask enters a task in tasks_ and may start it; the task then runs through its own wrapper,
 * and Update drops it once it has stopped. Dropping a task gives up the list's share of it but
 * does not end a wrapper still running.
 */
#include "game/screens/home/IEMgr.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Orvane {

engine::Ref<IEMgr> IEMgr::Instance() {
    if (!instance_) {
        engine::Ref<engine::SceneObject> go = engine::SceneObject::Create("IEMgr");
        engine::Ref<IEMgr> made = go->AddComponent<IEMgr>();
        // Awake of the new component may already have set instance_; it is filled here only if
        // not.
        if (!instance_) instance_ = made;
    }
    return instance_;
}

void IEMgr::Awake() {
    engine::Engine::Current().Scenes().KeepAcrossLoads(engine::Ref<engine::SceneObject>(Owner()));
    if (!instance_) instance_ = engine::Ref<IEMgr>(*this);
}

void IEMgr::OnDestroy() {
    if (instance_ == engine::Ref<IEMgr>(*this)) instance_ = {};
}

std::shared_ptr<IEUse> IEMgr::CreateTask(IERoutine c, bool autoStart, bool bIgnore) {
    std::shared_ptr<IEUse> task = IEUse::Create(std::move(c), false, bIgnore);
    tasks_.push_back(task);
    if (autoStart) task->Start();
    return task;
}

std::shared_ptr<IEUse> IEMgr::CreateTask(double delay, std::function<void()> doAction, bool bAutoStart, bool bIgnore) {
    // A delay of 0 at a frame time of 0.02 waits 0.02 seconds. The routine's first step asks for
    // that wait, the second runs doAction and ends.
    const double wait = std::max(delay, engine::Time::DeltaTime());
    auto waited = std::make_shared<bool>(false);
    IERoutine routine = [wait, waited, doAction = std::move(doAction)]() -> IEStep {
        if (!*waited) {
            *waited = true;
            return IEStep::Wait(wait);
        }
        if (doAction) doAction();
        return IEStep::End();
    };
    return CreateTask(std::move(routine), bAutoStart, bIgnore);
}

void IEMgr::CreateWeapper(const std::shared_ptr<IEUse>& task, engine::Coroutine c) {
    if (task) StartCoroutine(std::move(c));
}

void IEMgr::StopAllTask() {
    // Going from last to first, an erase shifts only entries already visited.
    for (std::size_t i = tasks_.size(); i-- > 0;) {
        if (tasks_[i]->IgnorePatchKill()) continue;
        if (!tasks_[i]->Stoped()) tasks_[i]->Stop();
        tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void IEMgr::Update() {
    for (std::size_t i = tasks_.size(); i-- > 0;)
        if (!tasks_[i] || tasks_[i]->Stoped()) tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace Orvane
