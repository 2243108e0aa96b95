#pragma once

#include "tests/support/EngineFixture.h"
#include "game/stage/role/Model.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/role/act/CCCtrlerIniter.h"
#include "game/stage/role/input/InputCtrler.h"
#include "game/stage/stage/StageEntry.h"
#include "game/shell/config/ConfigRole.h"
#include "game/shell/data/DataRole.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <memory>
#include <string>

namespace Orvane::PlayStage::testing {

using engine::Ref;
using engine::Vector3;

// A headless engine at the match's 30 frames a second with the stage's physics rules, and roles built in code
// as the role template builds them: a controller capsule (r 0.35, h 1.7, centre 0.85, step 0.3, slope 45, skin
// 0.02), a trigger range r 0.45, "Body/MeshRoot", a CCCtrlerIniter and a plain input controller.
class StageFixture : public engine::testing::EngineFixture {
protected:
    static constexpr double kDt = 1.0 / 30;

    StageFixture() {
        GetEngine().FrameStep(kDt);
        StageEntry::ApplyPhysicsRules(engine::PhysicsWorld::Current());
    }

    // A navigation mesh of the 60 x 40 floor at height 0 and nothing on it, built once a run.
    static std::shared_ptr<engine::NavMeshData> FloorNavMesh() {
        static const std::shared_ptr<engine::NavMeshData> mesh = [] {
            engine::NavMeshGeometry geometry;
            geometry.AddBox({0, -0.5f, 0}, {60, 1, 40});
            return engine::NavMeshData::Build(geometry);
        }();
        return mesh;
    }

    static std::shared_ptr<const Config::Role::Base> Side(Lineup side) {
        return Config::Role::Base::Dict().at(side == Lineup::Hunter ? "H1001" : "E1001");
    }
    static std::shared_ptr<Role::Model> MakeModel(Lineup side = Lineup::Escaper, int index = 0,
                                                  bool withPlayer = true) {
        return std::make_shared<Role::Model>(index, withPlayer, Data::Role::Base::CreateSimple(0, "default"),
                                             Side(side), std::vector<std::shared_ptr<Model::ItemCard::Base>>{});
    }

    // A solid box whose top face is at y = top.
    static Ref<engine::SceneObject> Floor(Vector3 centre = {0, 0, 0}, Vector3 size = {60, 1, 40}, float top = 0) {
        Ref<engine::SceneObject> floor = engine::SceneObject::Create("Floor");
        floor->GetTransform().Position({centre.x, top - size.y / 2, centre.z});
        floor->AddComponent<engine::BoxCollider>()->size = size;
        return floor;
    }

    struct Built {
        Ref<RoleBase> role;
        Ref<Role::Act::InputCtrler> input;
        Ref<engine::CharacterController> cc;
        Ref<engine::SphereCollider> range;
    };

    // The role object before OnCreate (its wake hook has run), with an input controller of type Input.
    template <class Input = Role::Act::InputCtrler>
    static Built BuildRole(Vector3 at = {0, 0, 0}, const std::string& name = "Role") {
        Ref<engine::SceneObject> go = engine::SceneObject::Create(name);
        go->SetActive(false);  // wakes once every part is in place, as a cloned template does
        go->GetTransform().Position(at);
        Built b;
        b.cc = go->AddComponent<engine::CharacterController>();
        b.cc->radius = 0.35f;
        b.cc->height = 1.7f;
        b.cc->center = {0, 0.85f, 0};
        b.cc->stepOffset = 0.3f;
        b.cc->slopeLimit = 45;
        b.cc->skinWidth = 0.02f;
        b.range = go->AddComponent<engine::SphereCollider>();
        b.range->isTrigger = true;
        b.range->radius = 0.45f;
        b.range->center = {0, 0.85f, 0};
        Ref<engine::SceneObject> bodyObject =
            engine::SceneObject::Create("Body", Ref<engine::Transform>(go->GetTransform()));
        Ref<engine::SceneObject> meshRoot =
            engine::SceneObject::Create("MeshRoot", Ref<engine::Transform>(bodyObject->GetTransform()));
        b.role = go->AddComponent<RoleBase>();
        b.role->cld = b.cc;
        b.role->body = Ref<engine::Transform>(bodyObject->GetTransform());
        b.role->meshRoot = Ref<engine::Transform>(meshRoot->GetTransform());
        Ref<Role::Act::CCCtrlerIniter> initer = go->AddComponent<Role::Act::CCCtrlerIniter>();
        initer->role = b.role;
        initer->cc = b.cc;
        b.input = go->AddComponent<Input>();
        b.input->role = b.role;
        b.input->cc = b.cc;
        go->SetActive(true);
        return b;
    }

    // A role set up as the match build does, with its controllers installed (its first frame) and, when there is
    // ground below it, standing.
    template <class Input = Role::Act::InputCtrler>
    Built MakeRole(Vector3 at = {0, 0, 0}, Lineup side = Lineup::Escaper, int index = 0) {
        Built b = BuildRole<Input>(at);
        b.role->OnCreate(MakeModel(side, index));
        StepFrames(1);
        for (int i = 0; i < 30 && b.role->jumpCtrler && !b.role->jumpCtrler->canJump(); ++i) StepFrames(1);
        return b;
    }

    // A skin with an animator of the role's bools, the trigger, the layer "Weapon", the two states, a torso
    // renderer and, when withBone, the weapon bone.
    static Ref<engine::Transform> MakeSkin(bool withBone = true);
};

}  // namespace Orvane::PlayStage::testing
