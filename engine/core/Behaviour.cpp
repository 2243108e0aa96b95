#include "engine/core/Behaviour.h"

#include "engine/base/Log.h"
#include "engine/core/CallbackScope.h"
#include "engine/core/CoroutineScheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <exception>

namespace engine {

Behaviour::~Behaviour() {
    // Normally out of every list by now (Retire); this covers a behaviour freed along with a tree that never ran
    // its destroy callbacks, such as one made while its scene was still loading.
    if (!Engine::Exists()) return;
    Engine& engine = Engine::Current();
    engine.Behaviours().Leave(*this);
    if (!routines_.empty()) engine.Coroutines().StopAll(*this);
}

void Behaviour::Enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (IsAttached()) Refresh();
}

void Behaviour::Call(void (Behaviour::*callback)()) {
    CallbackScope scope;
    try {
        (this->*callback)();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

void Behaviour::Call(void (Behaviour::*callback)(bool), bool value) {
    CallbackScope scope;
    try {
        (this->*callback)(value);
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

void Behaviour::Refresh() {
    SceneObject& owner = Owner();
    auto active = [&] { return owner.ActiveInHierarchy() && !retiring_ && !IsDestroyed(); };
    if (!active()) StopAllCoroutines();
    if (active() && !awoken_) {
        awoken_ = true;
        Call(&Behaviour::Awake);
    }
    // Awake and the callbacks below may change the state again; each decision reads it afresh, and live_ is set
    // before the callback so that a nested Refresh sees the transition as done.
    bool want = active() && enabled_;
    if (want == live_) return;
    live_ = want;
    Transform::NoteStructureChange();
    BehaviourLoop& loop = Engine::Current().Behaviours();
    if (want) {
        loop.Enter(*this);
        Call(&Behaviour::OnEnable);
    } else {
        loop.Leave(*this);
        Call(&Behaviour::OnDisable);
    }
}

void Behaviour::Retire() {
    if (retiring_) return;
    retiring_ = true;
    Refresh();
    if (awoken_) Call(&Behaviour::OnDestroy);
    StopAllCoroutines();
    Engine::Current().Behaviours().Leave(*this);
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
    if (!routine) throw Usage("coroutine: StartCoroutine with an empty routine");
    if (!IsAttached() || !Owner().ActiveInHierarchy() || retiring_ || IsDestroyed()) {
        Log::Error("coroutine: [{}] on [{}] can not start a routine while inactive or destroyed, nothing started",
                   DemangledTypeName(typeid(*this)), IsAttached() ? Owner().Name() : std::string("no object"));
        return {};
    }
    return Engine::Current().Coroutines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
    if (!handle) return;
    for (std::uint64_t id : routines_)
        if (id == handle.id) {
            Engine::Current().Coroutines().Stop(id);
            return;
        }
}

void Behaviour::StopAllCoroutines() {
    if (routines_.empty()) return;
    Engine::Current().Coroutines().StopAll(*this);
}

}  // namespace engine
