#pragma once

#include "tests/game/stage/objects/ObjectsFixture.h"
#include "game/screens/RegisterGameTypes.h"
#include "game/stage/buff/BuffBase.h"
#include "game/stage/buff/BuffType.h"
#include "game/stage/objects/ColliderMgr.h"
#include "game/stage/objects/RoleAreaTrigger.h"
#include "framework/app/physics/TriggerEnter.h"
#include "framework/app/physics/TriggerExit.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/ClassRegistry.h"

#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {

// The stage objects' fixture with the run's classes and buff kinds, and the small items built in code as their
// templates build them: effect areas and other templates live in the engine's template scene (they never wake;
// clones do).
class ItemsFixture : public ObjectsFixture {
protected:
    ItemsFixture() { RegisterGameTypes(engine::ClassRegistry::Global()); }

    // An object of the template scene, to be filled before anything could wake.
    Ref<engine::SceneObject> NewTemplate(const std::string& name) {
        Ref<engine::SceneObject> go = engine::SceneObject::Create(name);
        go->SetActive(false);
        engine::SceneManager& scenes = GetEngine().Scenes();
        scenes.MoveToScene(go, scenes.Templates());
        go->SetActive(true);
        return go;
    }

    // An effect area template: a sphere trigger of radius r centred 0.85 above its place.
    Ref<RoleAreaTrigger> AreaTemplate(float r, const std::string& name = "Boom") {
        Ref<engine::SceneObject> go = NewTemplate(name);
        Ref<engine::SphereCollider> sphere = go->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = r;
        sphere->center = {0, 0.85f, 0};
        Ref<RoleAreaTrigger> area = go->AddComponent<RoleAreaTrigger>();
        area->cld = sphere;
        return area;
    }

    // Effect areas placed (clones of any area template) still in the scene.
    static std::vector<Ref<RoleAreaTrigger>> LiveAreas() {
        std::vector<Ref<RoleAreaTrigger>> found;
        engine::Scene& scene = engine::Engine::Current().Scenes().ActiveScene();
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            Ref<engine::SceneObject> root = scene.RootAt(i);
            if (!root) continue;
            if (Ref<RoleAreaTrigger> a = root->GetComponent<RoleAreaTrigger>()) found.push_back(a);
        }
        return found;
    }

    // A trigger sphere child with its relays, as the trap's ranges are made.
    static Ref<engine::SphereCollider> Range(const Ref<engine::SceneObject>& parent, const std::string& name, float r,
                                             float y, Ref<PhysicsEx::TriggerEnter>& enter,
                                             Ref<PhysicsEx::TriggerExit>* exit = nullptr) {
        Ref<engine::SceneObject> go = engine::SceneObject::Create(name, Ref<engine::Transform>(parent->GetTransform()));
        Ref<engine::SphereCollider> sphere = go->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = r;
        sphere->center = {0, y, 0};
        enter = go->AddComponent<PhysicsEx::TriggerEnter>();
        if (exit) *exit = go->AddComponent<PhysicsEx::TriggerExit>();
        return sphere;
    }

    Built Escaper(Vector3 at, int index = 0) { return MakeRole(at, Lineup::Escaper, index); }
    Built Hunter(Vector3 at) { return MakeRole(at, Lineup::Hunter, 0); }
    static int Hp(const Built& b) { return b.role->model->hp.Value(); }
    // Sets b's HP to hp through the role's own rule (0 knocks it down).
    static void SetHpTo(const Built& b, int hp) {
        const int now = Hp(b);
        if (hp != now) b.role->SetHP(hp - now);
    }
    static bool Active(const Built& b, Buff::Type type) { return b.role->buffs->IsActive(type); }
    std::size_t Failures() const { return log.Count(engine::LogLevel::Exception) + log.Count(engine::LogLevel::Error); }
};

}  // namespace Orvane::PlayStage::testing
