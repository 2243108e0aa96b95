#pragma once

#include "framework/app/facade/FrameworkFacadeBase.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// The application root: one component on a persistent object "<projectName>_ddol", made by the first Instance.
// All it does is in FrameworkFacadeBase; this template only makes and keeps the single instance of the
// application's own root class.
// - T is the application's root class itself (class GameMgr : public FrameworkFacade<GameMgr>).
// - The root is registered before its start-up runs, so every step may use Instance and gets the root under
//   construction with ec already made. A failing step ends the start-up there, its failure reaches whoever
//   touched Instance first, and the root stays registered with the later steps not run.
// - A destroyed root counts as absent: the next Instance makes a new one. Frame-loop thread only.
template <class T>
class FrameworkFacade : public FrameworkFacadeBase {
public:
    static bool HasInstance() { return bool(_instance); }
    static engine::Ref<T> Instance() {
        if (_instance) return _instance;
        engine::Ref<engine::SceneObject> go = MakeRootObject();
        _instance = go->AddComponent<T>();
        NameAndStart(*_instance);
        return _instance;
    }

protected:
    FrameworkFacade() = default;

private:
    static inline engine::Ref<T> _instance;
};
