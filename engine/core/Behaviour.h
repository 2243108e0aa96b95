#pragma once

#include "engine/core/BehaviourTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

// A component with a life cycle and per-frame callbacks. The engine calls them in this order:
// - Awake: once, when the behaviour is added to an object that is active in the hierarchy, or when its object
//   first becomes so; enabled or not.
// - OnEnable: right after Awake, and whenever the behaviour becomes enabled and active in the hierarchy again;
//   OnDisable when it stops being either (deactivation of the object or a parent, Enabled(false), destruction).
// - Start: once, before its first Update, in the start phase of the first frame that begins with it enabled; one
//   enabled during a frame's updates starts in the next frame.
// - FixedUpdate (each fixed step), Update, LateUpdate, OnGUI (each frame): while enabled and active, from its
//   Start on, and only for types that override them (see BehaviourTypes): a type without Update costs nothing in
//   the update phase.
// - OnDestroy: when it is destroyed (the end of the frame that asked, or the unload of its scene), if it was awoken.
// - OnApplicationPause, OnApplicationFocus, OnApplicationQuit: to every enabled and active behaviour.
// A callback that throws is logged (Log::Exception) and the engine goes on with the next one.
// Override the callbacks in any section (public, protected or private); the engine calls them through Behaviour.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    // --- enabled ---
    bool Enabled() const { return enabled_; }
    void Enabled(bool value);
    // Enabled, on an object active in the hierarchy, and not destroyed: the state in which callbacks run.
    bool IsActiveAndEnabled() const { return live_; }

    // --- coroutines ---
    // Runs routine's first step now and resumes it after each of its waits; an empty handle (with an error in the
    // log) when the object is inactive, as the routine could never run. The handle is valid until the routine ends.
    CoroutineHandle StartCoroutine(Coroutine routine);
    // Stops one routine of this behaviour; a handle of another behaviour, or of a routine that ended, is ignored.
    // A routine that stops itself ends at its next wait.
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();
    // Routines of this behaviour that have not ended.
    std::size_t CoroutineCount() const { return routines_.size(); }

    // --- per-frame phases of a type ---
    // The phases that T overrides: &T::Update names the class that declares Update, Behaviour when T does not
    // override it. An override declared private or protected can not be named from here: it counts too.
    template <class T>
    static constexpr PhaseMask PhasesOf();
    PhaseMask Phases() const { return phases_; }

protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class BehaviourLoop;
    friend class CoroutineScheduler;
    friend class Engine;

    // Brings the callbacks in line with the object's state: Awake, OnEnable or OnDisable as due.
    void Refresh();
    // Destruction: OnDisable when live, then OnDestroy when awoken; its routines are stopped.
    void Retire();
    // Runs one callback, logging what it throws.
    void Call(void (Behaviour::*callback)());
    void Call(void (Behaviour::*callback)(bool), bool value);

    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not since
    bool started_ = false;
    bool startQueued_ = false;  // in the engine's list of behaviours waiting for Start
    bool retiring_ = false;
    PhaseMask phases_ = PhaseMask::All;
    std::array<std::int32_t, 4> slots_{-1, -1, -1, -1};  // index in each phase list, -1 when not in it
    std::vector<std::uint64_t> routines_;                // ids of its routines that have not ended
};

template <class T>
constexpr PhaseMask Behaviour::PhasesOf() {
    static_assert(std::is_base_of_v<Behaviour, T>, "PhasesOf needs a Behaviour type");
    PhaseMask mask = PhaseMask::None;
#define ENGINE_PHASE_OF(callback, phase)                                                             \
    if constexpr (requires { &T::callback; }) {                                                      \
        if constexpr (!std::is_same_v<decltype(&T::callback), void (Behaviour::*)()>) mask |= phase; \
    } else {                                                                                         \
        mask |= phase;                                                                               \
    }
    ENGINE_PHASE_OF(FixedUpdate, PhaseMask::FixedUpdate)
    ENGINE_PHASE_OF(Update, PhaseMask::Update)
    ENGINE_PHASE_OF(LateUpdate, PhaseMask::LateUpdate)
    ENGINE_PHASE_OF(OnGUI, PhaseMask::OnGUI)
#undef ENGINE_PHASE_OF
    return mask;
}

}  // namespace engine
