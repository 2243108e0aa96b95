/*
 * Checks trigger areas against real physics steps: what an area reports, when it switches itself
 * off and when it removes itself. Area() builds a RoleAreaTrigger whose action appends to hits,
 * and the tests step frames and compare hits with the roles they placed. The role behind an
 * overlap comes from the ColliderMgr registry, so adding or dropping entries there changes what
 * the area finds. A plain AreaTrigger hands over the collider itself instead of a role.
 */
#include "tests/game/stage/support/StageFixture.h"
#include "game/stage/objects/ColliderMgr.h"
#include "game/stage/objects/RoleAreaTrigger.h"
#include "framework/core/timer/Timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

// Once armed, moves its object to a place after the first fixed step it sees.
class MoveAfterFirstStep : public engine::Behaviour {
public:
    Vector3 to{};
    bool armed = false;
    int steps = 0;
    void FixedUpdate() override {
        // While armed is false the short circuit leaves steps alone, so steps counts from the
        // moment of arming and 1 is the first step after it.
        if (armed && ++steps == 1) GetTransform().Position(to);
    }
};

class AreaTriggerTest : public StageFixture {
protected:
    AreaTriggerTest() {
        engine::RegisterBehaviour<MoveAfterFirstStep>();
        Floor();
    }

    // An effect area as the items make one: a sphere trigger of radius r.
    Ref<RoleAreaTrigger> Area(Vector3 at, float r = 1.5f) {
        Ref<engine::SceneObject> go = engine::SceneObject::Create("Boom");
        Ref<engine::SphereCollider> sphere = go->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = r;
        Ref<RoleAreaTrigger> area = go->AddComponent<RoleAreaTrigger>();
        area->cld = sphere;
        // The action captures this, so the area writes into the fixture of the running test. The
        // trigger-off delay of 0 ends the meeting of roles early, while the object itself stays
        // for 3 s.
        area->SetOnRole([this](const Ref<RoleBase>& role) { hits.push_back(role); })
            .SetPos(at)
            .SetTriggerOff(0)
            .SetDestory(3);
        return area;
    }

    std::vector<Ref<RoleBase>> hits;
};

TEST_F(AreaTriggerTest, ARoleWithTwoCollidersInTheAreaIsHitOnce) {
    Built a = MakeRole({0, 0, 0});
    Ref<engine::SceneObject> pack =
        engine::SceneObject::Create("Pack", Ref<engine::Transform>(a.role->body->Owner().GetTransform()));
    pack->GetTransform().LocalPosition({0, 1, -0.3f});
    pack->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.5f, 0.3f};
    // Registered by hand: the pack came after the wake hook.
    ColliderMgr::Instance().Register(pack->GetComponent<engine::BoxCollider>(), a.role);
    Built b = MakeRole({1.0f, 0, 0});
    Area({0.5f, 0.85f, 0});
    StepFrames(3);
    ASSERT_EQ(hits.size(), 2u);
    // The order of the two hits is left open: if the first is a.role, the second must be b.role.
    EXPECT_EQ(hits[0] == a.role ? hits[1] : hits[0], b.role);
}

TEST_F(AreaTriggerTest, TheAreaMeetsWhatOverlapsItInExactlyOnePhysicsStep) {
    Built a = MakeRole({0, 0, 0});
    Built late = MakeRole({6, 0, 0});
    Ref<MoveAfterFirstStep> mover = late.role->Owner().AddComponent<MoveAfterFirstStep>();
    mover->to = {0.5f, 0, 0.5f};
    StepFrames(1);
    // Armed after the plain frame above, so the move falls inside the long frame below.
    mover->armed = true;
    Ref<RoleAreaTrigger> area = Area({0, 0.85f, 0});
    // One long frame of several fixed steps: the late role comes in after the first of them.
    StepFrames(1, 0.1);
    // 0.1 s in fixed steps of 0.02 s gives 5, so four more steps ran after the late role had moved
    // in and the area still must not report it.
    ASSERT_EQ(mover->steps, 5);
    EXPECT_FALSE(area->cld->Enabled()) << "switched off right after its first step";
    StepFrames(5);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], a.role);
    AdvanceSeconds(3.1);
    EXPECT_FALSE(area) << "removed after its 3 s";
}

TEST_F(AreaTriggerTest, ARoleThatLeftPlayIsNoLongerFound) {
    Built a = MakeRole({0, 0, 0});
    // Just the registry entries go; the colliders are neither moved nor switched off here, so an
    // empty hits shows that an overlap without an entry yields no role.
    for (const auto& c : a.role->clds) ColliderMgr::Instance().Unregister(c);
    for (const auto& c : a.role->trgs) ColliderMgr::Instance().Unregister(c);
    Area({0, 0.85f, 0});
    StepFrames(3);
    EXPECT_TRUE(hits.empty());
}

TEST_F(AreaTriggerTest, ADestroyedAreaClearsItsPendingCallsAndGivesItsSetBack) {
    Built a = MakeRole({8, 0, 0});
    Ref<RoleAreaTrigger> area = Area({0, 0.85f, 0});
    // Leaves calls pending at 2 s and 3 s; the 3.5 s advanced after the destruction run past both.
    area->SetTriggerOff(2);
    area->Destroy();
    StepFrames(1);
    EXPECT_FALSE(area);
    AdvanceSeconds(3.5);  // neither time-out may touch the gone area
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0u);
}

TEST_F(AreaTriggerTest, APlainAreaTellsItsActionOfEveryColliderAndLogsTheEntry) {
    Built a = MakeRole({0, 0, 0});
    Ref<engine::SceneObject> go = engine::SceneObject::Create("Pad");
    Ref<engine::BoxCollider> box = go->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 2};
    Ref<AreaTrigger> pad = go->AddComponent<AreaTrigger>();
    pad->cld = box;
    std::vector<Ref<engine::Collider>> entered;
    pad->SetOnEnter([&](const Ref<engine::Collider>& c) { entered.push_back(c); }).SetPos({0, 1, 0});
    StepFrames(2);
    ASSERT_EQ(entered.size(), 1u) << "the role's trigger range meets no trigger";
    EXPECT_EQ(entered[0], Ref<engine::Collider>(a.cc));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[AreaTrigger] OnTriggerEnter [Role.E0.A]"))
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Info));
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
