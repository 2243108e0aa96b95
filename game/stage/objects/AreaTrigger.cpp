/*
 * Runs a trigger volume from spawn to removal. The setters store the action and start two separate
 * timers, one ending detection and one removing the object, and OnDestroy clears both.
 */
#include "game/stage/objects/AreaTrigger.h"

#include "framework/core/timer/Timer.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <utility>

namespace Orvane {

AreaTrigger& AreaTrigger::SetPos(engine::Vector3 pos) {
    GetTransform().Position(pos);
    return *this;
}

AreaTrigger& AreaTrigger::SetOnEnter(EnterAction action) {
    onEnter = std::move(action);
    return *this;
}

AreaTrigger& AreaTrigger::SetTriggerOff(float time) {
    // The last call wins: SetTriggerOff(2) followed by SetTriggerOff(5) leaves just the 5-second
    // switch-off.
    Timer::ClearTimer(offTimer_);
    // The callback holds a handle and tests it when it fires, so it does nothing once the trigger
    // is gone.
    engine::Ref<AreaTrigger> self(*this);
    auto off = [self] {
        if (self && self->cld) self->cld->Enabled(false);
    };
    if (time > 0) {
        offTimer_ = Timer::SetTimeOut(off, time);
    } else {
        // Waits for a fixed update instead of switching off at once, which would leave the area no
        // physics step to meet anything.
        offTimer_ = Timer::SetFixUpdate([off]() -> bool {
            off();
            return true;
        });
    }
    return *this;
}

AreaTrigger& AreaTrigger::SetDestory(float time) {
    Timer::ClearTimer(destroyTimer_);
    engine::Ref<AreaTrigger> self(*this);
    destroyTimer_ = Timer::SetTimeOut(
        [self] {
            if (self) self->Destroy();
        },
        time);
    return *this;
}

void AreaTrigger::Destroy() { engine::Destroy(engine::Ref<engine::SceneObject>(Owner())); }

void AreaTrigger::LogEnter(const engine::Ref<engine::Collider>& other) const {
    engine::Log::Info(fmt::format("{} OnTriggerEnter {}", LogTag(), other ? other->Owner().Name() : "none"));
}

void AreaTrigger::OnTriggerEnter(const engine::Ref<engine::Collider>& other) {
    LogEnter(other);
    if (onEnter) onEnter(other);
}

void AreaTrigger::OnDestroy() {
    Timer::ClearTimer(offTimer_);
    Timer::ClearTimer(destroyTimer_);
    offTimer_ = destroyTimer_ = -1;
}

}  // namespace Orvane
