#pragma once

#include "framework/core/util/SingletonDDOL.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// A single scene component T that lives on the shared persistent object "ddol" (see DDOL), so it lives for the
// whole run; reached through T::Instance(). T derives from SingletonMono<T>.
// - Instance() takes up the T already on "ddol", or adds one, and calls its OnInit; later accesses return it until
//   it is destroyed or disposed. The reference is for the current call: read Instance() again later.
// - Dispose destroys the component (at the end of the frame, as every destroy); "ddol" and its other components
//   stay, and the next access adds a new T, also within the same frame.
// - Main thread only.
template <class T>
class SingletonMono : public engine::Behaviour {
public:
    static T& Instance() {
        if (!_instance) {
            if (!ddol) ddol = LiveDDOL().go;
            engine::Ref<T> found = ddol->template GetComponent<T>();
            _instance = found && found != disposed_ ? found : ddol->template AddComponent<T>();
            if (!_instance) throw engine::MissingObject("[SingletonMono][Instance] the component could not be added");
            static_cast<SingletonMono&>(*_instance).OnInit();
        }
        return *_instance;
    }
    // A live instance exists (a destroyed component counts as none). Never makes one.
    static bool HasInstance() { return static_cast<bool>(_instance); }

    virtual void Dispose() {
        if (_instance) {
            disposed_ = _instance;
            engine::Destroy(engine::Ref<engine::Component>(_instance));
        }
        _instance = {};
    }

protected:
    SingletonMono() = default;

    // Called each time Instance() takes up a component, found or added.
    virtual void OnInit() {}

    static inline engine::Ref<engine::SceneObject> ddol;
    static inline engine::Ref<T> _instance;

private:
    // The DDOL singleton with a live object: one whose object went (with an engine that shut down, or destroyed
    // by hand) is replaced.
    static DDOL& LiveDDOL() {
        DDOL* owner = &DDOL::Instance();
        if (!owner->go) {
            owner->Dispose();
            owner = &DDOL::Instance();
        }
        return *owner;
    }

    static inline engine::Ref<T> disposed_;  // destroyed at the end of this frame: never taken up again
};
