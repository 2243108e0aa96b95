/*
 * Finds or creates the object that outlives scene loads and hangs other objects under its
 * transform; the component and object overloads check their handle, then forward to the transform
 * overload, which does the reparenting.
 */
#include "framework/core/util/SingletonDDOL.h"

#include "engine/base/Failure.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

DDOL::DDOL() {
    go = engine::SceneObject::Find("ddol");
    if (!go) go = engine::SceneObject::Create("ddol");
    root = engine::Ref<engine::Transform>(go->GetTransform());
    // Loads spare children along with their parent, so this single registration covers whatever
    // SetDDOL later puts under root.
    engine::Engine::Current().Scenes().KeepAcrossLoads(go);
}

void DDOL::SetDDOL(const engine::Ref<engine::Component>& component) {
    if (!component) throw engine::MissingObject("[DDOL][SetDDOL] the component is none or destroyed");
    SetDDOL(engine::Ref<engine::Transform>(component->GetTransform()));
}

void DDOL::SetDDOL(const engine::Ref<engine::SceneObject>& go) {
    if (!go) throw engine::MissingObject("[DDOL][SetDDOL] the object is none or destroyed");
    SetDDOL(engine::Ref<engine::Transform>(go->GetTransform()));
}

void DDOL::SetDDOL(const engine::Ref<engine::Transform>& tsf) {
    if (!tsf) throw engine::MissingObject("[DDOL][SetDDOL] the transform is none or destroyed");
    tsf->SetParent(root, true);
}
