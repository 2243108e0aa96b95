#pragma once

#include "tests/game/stage/support/StageFixture.h"
#include "game/screens/RegisterGameTypes.h"
#include "game/stage/buff/BuffBase.h"
#include "game/stage/objects/IReadableItem.h"
#include "game/stage/stage/Stage.h"
#include "engine/core/BehaviourTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/ClassRegistry.h"

#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {

// A readable that notes the roles that left play while in its range.
class GoneNotingReadable : public engine::Behaviour, public IReadableItem {
public:
    bool StartRead(RoleBase&) override { return true; }
    bool StopRead(RoleBase&) override { return true; }
    void OnRoleGone(RoleBase& role) override { gone.push_back(role.Owner().Name()); }
    std::vector<std::string> gone;
};

// Roles with the run's buff kinds on a floor, and a stage with one lock area (a box of 6 x 4 x 6 around
// LockPoint()), for the life of roles: HP, knock-downs, drags, locks and rescues.
class LifeFixture : public StageFixture {
protected:
    LifeFixture() {
        RegisterGameTypes(engine::ClassRegistry::Global());  // the buff kinds of the run
        engine::RegisterBehaviour<GoneNotingReadable>();
        Floor();
        Ref<engine::SceneObject> stageObject = engine::SceneObject::Create("Stage");
        stage = stageObject->AddComponent<Stage>();
        Ref<engine::SceneObject> area = engine::SceneObject::Create("LockArea");
        area->GetTransform().Position({LockPoint().x, 1, LockPoint().z});
        Ref<engine::BoxCollider> box = area->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {6, 4, 6};
        stage->lockAreas = {box};
    }

    static Vector3 LockPoint() { return {20, 0, 0}; }

    Built Escaper(Vector3 at = {0, 0, 0}, int index = 0) { return MakeRole(at, Lineup::Escaper, index); }
    Built Hunter(Vector3 at = {0, 0, 6}) { return MakeRole(at, Lineup::Hunter, 0); }

    static Buff::Base& BuffOf(const Built& b, Buff::Type type) { return *b.role->buffs->Find(type); }
    static bool Active(const Built& b, Buff::Type type) { return b.role->buffs->IsActive(type); }
    static Role::Status StatusOf(const Built& b) { return b.role->model->status.Value(); }
    // Horizontal distance between two roles.
    static float Apart(const Built& a, const Built& b) {
        Vector3 d = a.role->GetTransform().Position() - b.role->GetTransform().Position();
        d.y = 0;
        return d.magnitude();
    }
    std::size_t Failures() const { return log.Count(engine::LogLevel::Exception) + log.Count(engine::LogLevel::Error); }

    Ref<Stage> stage;
};

}  // namespace Orvane::PlayStage::testing
