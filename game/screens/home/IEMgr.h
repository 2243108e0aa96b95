#pragma once

#include "game/screens/home/IEUse.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace Orvane {

// The runner of the home screens' routine tasks: one component, kept across scene loads once it wakes; every
// frame it drops the tasks that have stopped.
class IEMgr : public engine::Behaviour {
public:
    // The runner: the one that woke first, else one made now on a new object "IEMgr".
    static engine::Ref<IEMgr> Instance();

    // A task of c, in the list; started now when autoStart.
    std::shared_ptr<IEUse> CreateTask(IERoutine c, bool autoStart, bool bIgnore);
    // A task that waits max(delay, the frame time) seconds, then runs doAction when set.
    std::shared_ptr<IEUse> CreateTask(double delay, std::function<void()> doAction, bool bAutoStart, bool bIgnore);
    // Starts c on the runner directly when task is set.
    void CreateWeapper(const std::shared_ptr<IEUse>& task, engine::Coroutine c);
    // Stops and drops every task not marked IgnorePatchKill, last first.
    void StopAllTask();
    // The tasks in the list, in order of making; valid until the next frame or change.
    const std::vector<std::shared_ptr<IEUse>>& Tasks() const { return tasks_; }

    BOOST_DESCRIBE_CLASS(IEMgr, (engine::Behaviour), (), (), ())

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<IEMgr> instance_;
    std::vector<std::shared_ptr<IEUse>> tasks_;
};

ENGINE_TYPE_NAME(IEMgr, "Orvane.IEMgr")

}  // namespace Orvane
