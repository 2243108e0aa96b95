// The play level against its plan on the navigation mesh: the points the AI walks to lie on the mesh, the
// hunter's straight legs into and out of each lock room clear the solids for the role's capsule, and the roles it
// drags in stay inside the room when it lets them go.
#include "tests/game/stage/level/LevelFixture.h"
#include "game/stage/ai/fsm/StateBase.h"
#include "game/stage/objects/EscapeDoor.h"
#include "game/stage/objects/Exit.h"
#include "game/stage/objects/KeyBox.h"
#include "game/stage/objects/LockDoor.h"
#include "game/stage/stage/Stage.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

using FSM = Role::AI::FSM::StateBase;

constexpr float kOnMesh = 0.2f;  // how far a walked-to point may lie from the mesh
// The role's capsule (radius 0.35, height 1.7, centre 0.85): its sphere centres, lifted off the floor a little.
constexpr float kRadius = 0.35f, kLow = 0.35f + 0.05f, kHigh = 1.35f + 0.05f;
constexpr float kOffAxis = 0.5f;  // how far off the door's axis a hunter may stand when its leg starts
constexpr float kRelease = 1.0f;  // the hunter lets go within this of the area's centre

Vector3 Ground(Vector3 p) { return {p.x, 0, p.z}; }

class LevelPlanNavTest : public LevelFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadLevel());
        stage = Stage::Instance();
        ASSERT_TRUE(stage);
        ASSERT_TRUE(engine::NavMesh::Current());
    }

    // The point of the mesh within kOnMesh of p (at height 0), or a failure naming what.
    void ExpectOnMesh(Vector3 p, const std::string& what) {
        engine::NavMeshHit hit;
        EXPECT_TRUE(engine::NavMesh::SamplePosition(Ground(p), hit, kOnMesh, engine::kNavAllAreas))
            << what << " at (" << p.x << ", " << p.z << ") is off the mesh";
    }

    // The solid the capsule meets on the straight way from a to b; none when the way is clear.
    Ref<engine::Collider> Sweep(Vector3 a, Vector3 b) {
        const Vector3 d = Ground(b - a);
        engine::RaycastHit hit;
        if (!engine::PhysicsWorld::Current().CapsuleCast({a.x, kLow, a.z}, {a.x, kHigh, a.z}, kRadius, d, hit,
                                                         d.magnitude(), engine::PhysicsWorld::kDefaultRaycastLayers,
                                                         engine::QueryTriggerInteraction::Ignore))
            return {};
        return hit.collider;
    }

    // The lock area nearest to the door, as the dragging hunter picks it.
    Ref<engine::Collider> AreaOf(const LockDoor& door) const {
        Ref<engine::Collider> best;
        float bestD = 0;
        for (const Ref<engine::Collider>& area : stage->lockAreas) {
            const float d = (area->GetTransform().Position() - door.GetTransform().Position()).sqrMagnitude();
            if (!best || d < bestD) best = area, bestD = d;
        }
        return best;
    }

    Ref<Stage> stage;
};

TEST_F(LevelPlanNavTest, TheAnchorsTheLockAreasAndTheExitLieOnTheMesh) {
    ASSERT_EQ(stage->escapeDoors.size(), 2u);
    for (const Ref<EscapeDoor>& door : stage->escapeDoors) {
        ExpectOnMesh(door->outdoorAnchor->Position(), door->Owner().Name() + " outdoor anchor");
        ExpectOnMesh(door->indoorAnchor->Position(), door->Owner().Name() + " indoor anchor");
    }
    for (const Ref<LockDoor>& door : stage->lockDoors)
        ExpectOnMesh(door->outdoorAnchor->Position(), door->Owner().Name() + " outdoor anchor");
    ASSERT_EQ(stage->lockAreas.size(), 2u);
    for (const Ref<engine::Collider>& area : stage->lockAreas)
        ExpectOnMesh(area->GetTransform().Position(), area->Owner().Name() + " centre");
    ExpectOnMesh(stage->exit->GetTransform().Position(), "the exit");
}

// The escaper's stop, half the reach radius (0.75) short of a key box: from the four sides it lies on the mesh;
// toward a corner the carve reaches further (the chest's 0.8 square grows by about 0.5 in the mesh, to 1.06 at a
// corner), and the navigation input's snap lands it at most 1.1 from the box, so that with the stop error of 0.5 the
// escaper still stands inside the box's read reach of 1.85.
TEST_F(LevelPlanNavTest, AKeyBoxIsApproachedOnTheMeshFromEverySide) {
    constexpr float kSnap = 1.0f, kStop = 0.5f, kReadReach = 1.85f, kCornerOut = 1.1f;
    ASSERT_EQ(stage->keyBoxes.size(), 5u);
    for (const Ref<KeyBox>& box : stage->keyBoxes) {
        const Vector3 c = Ground(box->GetTransform().Position());
        for (int i = 0; i < 16; ++i) {
            const float a = std::numbers::pi_v<float> * 2 * static_cast<float>(i) / 16;
            const Vector3 p = c + Vector3{std::cos(a), 0, std::sin(a)} * (FSM::KeyBoxRange * 0.5f);
            const std::string what =
                box->Owner().Name() + " approached at " + std::to_string(i * 360 / 16) + " degrees";
            if (i % 4 == 0) ExpectOnMesh(p, what);
            engine::NavMeshHit hit;
            ASSERT_TRUE(engine::NavMesh::SamplePosition(p, hit, kSnap, engine::kNavAllAreas)) << what;
            EXPECT_LE(Flat(hit.position, c), kCornerOut) << what;
            EXPECT_LT(Flat(hit.position, c) + kStop, kReadReach) << what;
        }
    }
}

// The dragging hunter's legs: from the lock door's outdoor anchor straight to the area's centre, and back from
// where it lets go. The lock door is open then (a hunter in its range opens it); shut, its leaf is in the way.
TEST_F(LevelPlanNavTest, TheLegsIntoAndOutOfEachLockRoomClearTheSolids) {
    ASSERT_EQ(stage->lockDoors.size(), 2u);
    for (std::size_t i = 0; i < stage->lockDoors.size(); ++i) {
        LockDoor& door = *stage->lockDoors[i];
        const Ref<engine::Collider> area = AreaOf(door);
        ASSERT_TRUE(area);
        EXPECT_EQ(area.Get(), stage->lockAreas[i].Get()) << "the nearest area is the door's own room";
        const Vector3 anchor = Ground(door.outdoorAnchor->Position());
        const Vector3 centre = Ground(area->GetTransform().Position());
        const Vector3 along = (centre - anchor).normalized();
        const Vector3 side{-along.z, 0, along.x};
        EXPECT_TRUE(Sweep(anchor, centre)) << door.Owner().Name() << ": shut, the way in is blocked";

        door.DoorAnime(true);
        StepFrames(15);  // the leaf has swung out
        for (float off : {-kOffAxis, 0.0f, kOffAxis}) {
            const Vector3 start = anchor + side * off;
            const Ref<engine::Collider> in = Sweep(start, centre);
            EXPECT_FALSE(in) << door.Owner().Name() << ", " << off << " off the axis, on the way in meets "
                             << (in ? in->Owner().Name() : "");
            for (float back : {0.0f, kRelease}) {
                const Vector3 release = centre - along * back + side * off;
                const Ref<engine::Collider> out = Sweep(release, anchor);
                EXPECT_FALSE(out) << door.Owner().Name() << ", released " << back << " short and " << off
                                  << " off the axis, on the way out meets " << (out ? out->Owner().Name() : "");
            }
        }
    }
}

// A dragged role trails its seat + 1 units behind the hunter on the way in; let go within 1 unit of the centre,
// seats 0 and 1 lie inside the area's box, whichever side of the axis the leg began.
TEST_F(LevelPlanNavTest, DragSeatsZeroAndOneAreInsideTheAreaWhenLetGo) {
    for (const Ref<LockDoor>& door : stage->lockDoors) {
        const Ref<engine::Collider> area = AreaOf(*door);
        ASSERT_TRUE(area);
        const engine::Bounds box = area->Bounds();
        const Vector3 anchor = Ground(door->outdoorAnchor->Position());
        const Vector3 centre = Ground(area->GetTransform().Position());
        const Vector3 axis = (centre - anchor).normalized();
        const Vector3 side{-axis.z, 0, axis.x};
        for (float off : {-kOffAxis, 0.0f, kOffAxis}) {
            const Vector3 start = anchor + side * off;
            const Vector3 along = (centre - start).normalized();
            for (float back : {0.0f, kRelease / 2, kRelease}) {
                const Vector3 hunter = centre - along * back;
                for (int seat : {0, 1}) {
                    const Vector3 p = hunter - along * static_cast<float>(seat + 1);
                    EXPECT_TRUE(p.x > box.min().x && p.x < box.max().x && p.z > box.min().z && p.z < box.max().z)
                        << door->Owner().Name() << ": seat " << seat << " let go " << back << " short, leg from " << off
                        << " off the axis, at (" << p.x << ", " << p.z << ")";
                }
            }
        }
    }
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
