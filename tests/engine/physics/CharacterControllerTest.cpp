#include "engine/physics/CharacterController.h"

#include "tests/engine/physics/PhysicsFixture.h"
#include "engine/base/Failure.h"
#include "engine/physics/MeshCollider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A role of the default size (radius 0.5, height 2, skin 0.08, step 0.3, slope 45) on a floor whose top is y 0.
class CharacterControllerTest : public PhysicsFixture {
protected:
    static constexpr float kGravityStep = 0.02f;  // a frame's fall, as the game's gravity controller gives it
    // Capsule centre height of a role resting on ground of height h.
    static float Resting(float h = 0) { return h + 1.0f + 0.08f; }

    CharacterControllerTest() { floor = Box("floor", {0, -0.5f, 0}, {40, 1, 40}); }

    // A role standing on the floor at (x, z), grounded.
    Ref<CharacterController> StandingRole(float x = 0, float z = 0) {
        Ref<CharacterController> role = Controller("role", {x, Resting() + 0.05f, z});
        role->Move({0, -0.2f, 0});
        EXPECT_TRUE(role->IsGrounded());
        return role;
    }
    // Walks role by step per frame, falling a little each time, for frames frames.
    static void Walk(const Ref<CharacterController>& role, Vector3 step, int frames) {
        for (int i = 0; i < frames; ++i) role->Move(step + Vector3{0, -kGravityStep, 0});
    }
    static Vector3 At(const Ref<CharacterController>& role) { return role->GetTransform().Position(); }

    Ref<BoxCollider> floor;
};

TEST_F(CharacterControllerTest, FallsAndLandsGrounded) {
    Ref<CharacterController> role = Controller("role", {0, 5, 0});
    float fall = 0;
    int frames = 0;
    while (!role->IsGrounded() && frames < 200) {
        fall += 0.01f;  // speeding up, as under gravity
        role->Move({0, -fall, 0});
        ++frames;
        if (!role->IsGrounded()) EXPECT_EQ(role->CollisionFlags(), CollisionFlags::None);
    }
    ASSERT_TRUE(role->IsGrounded());
    EXPECT_EQ(role->CollisionFlags(), CollisionFlags::Below);
    EXPECT_NEAR(At(role).y, Resting(), 1e-3f);
    // Standing still, a hair's fall each frame keeps it grounded where it is.
    for (int i = 0; i < 10; ++i) {
        role->Move({0, -kGravityStep, 0});
        ASSERT_TRUE(role->IsGrounded());
    }
    EXPECT_NEAR(At(role).y, Resting(), 1e-3f);
}

TEST_F(CharacterControllerTest, WalkingIntoAWallSlidesAlongIt) {
    Box("wall", {3, 1, 0}, {1, 2, 40});  // its face at x 2.5
    Ref<CharacterController> role = StandingRole();
    Walk(role, {0.1f, 0, 0.1f}, 60);  // into the wall at 45 degrees
    const Vector3 at = At(role);
    EXPECT_NEAR(at.x, 2.5f - 0.5f - 0.08f, 1e-3f);  // against it, a skin off
    EXPECT_NEAR(at.z, 6.0f, 0.05f);                 // the part along the wall is kept
    EXPECT_NEAR(at.y, Resting(), 1e-3f);
    EXPECT_TRUE(Has(role->CollisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(role->IsGrounded());
}

TEST_F(CharacterControllerTest, WalkingIntoACornerStops) {
    Box("wallX", {3, 1, 0}, {1, 2, 40});
    Box("wallZ", {0, 1, 3}, {40, 2, 1});
    Ref<CharacterController> role = StandingRole();
    Walk(role, {0.1f, 0, 0.1f}, 60);
    EXPECT_NEAR(At(role).x, 1.92f, 1e-3f);
    EXPECT_NEAR(At(role).z, 1.92f, 1e-3f);
}

// A ledge of some height in front of a role walking along x; whether it ends on top.
struct StepCase {
    float height;
    bool climbs;
    float stepOffset = 0.3f;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << "ledge " << c.height << " step " << c.stepOffset; }

class Steps : public CharacterControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Steps, ClimbsLedgesUpToTheStepOffset) {
    const StepCase& c = GetParam();
    Box("ledge", {4, c.height / 2, 0}, {4, c.height, 4});  // from x 2 to 6
    Ref<CharacterController> role = StandingRole();
    role->stepOffset = c.stepOffset;
    Walk(role, {0.1f, 0, 0}, 40);
    if (c.climbs) {
        EXPECT_NEAR(At(role).x, 4.0f, 1e-3f);
        EXPECT_NEAR(At(role).y, Resting(c.height), 1e-3f);
        EXPECT_TRUE(role->IsGrounded());
    } else {
        // Stopped by the ledge (by the round bottom on its edge when it is low), still on the floor.
        EXPECT_LT(At(role).x, 2 - 0.2f);
        EXPECT_GT(At(role).x, 2 - 0.5f - 0.08f - 1e-3f);
        EXPECT_NEAR(At(role).y, Resting(), 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(CharacterControllerTest, Steps,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true}, StepCase{0.35f, false},
                                           StepCase{0.6f, false}, StepCase{1.5f, false}, StepCase{0.35f, true, 0.5f},
                                           StepCase{0.1f, false, 0.0f}),
                         [](const auto& info) {
                             return "Height" + std::to_string(int(info.param.height * 100)) + "Step" +
                                    std::to_string(int(info.param.stepOffset * 100));
                         });

TEST_F(CharacterControllerTest, NoStepWithoutGroundUnderIt) {
    Box("ledge", {4, 0.1f, 0}, {4, 0.2f, 4});
    Ref<CharacterController> role = Controller("role", {1.0f, Resting() + 0.05f, 0});
    // In the air (never grounded), it runs into the low ledge instead of stepping onto it.
    const float y = At(role).y;
    role->Move({0.8f, 0, 0});
    EXPECT_LT(At(role).x, 1.75f);
    EXPECT_EQ(At(role).y, y);
}

// A ramp built in code rising along x at some angle from x 2; whether a role walks up it.
struct SlopeCase {
    float degrees;
    bool climbs;
};

void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.degrees << " degrees"; }

class Slopes : public CharacterControllerTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(Slopes, WalksUpGroundNoSteeperThanTheLimit) {
    const SlopeCase& c = GetParam();
    const float rise = 6 * std::tan(c.degrees * Mathf::Deg2Rad);
    auto mesh = CollisionMesh::Create({{2, 0, -3}, {8, rise, -3}, {8, rise, 3}, {2, 0, 3}}, {0, 1, 2, 0, 2, 3});
    Object("ramp", {0, 0, 0})->AddComponent<MeshCollider>()->SharedMesh(mesh);
    Ref<CharacterController> role = StandingRole();
    Walk(role, {0.05f, 0, 0}, 80);
    if (c.climbs) {
        EXPECT_GT(At(role).x, 3.9f);
        EXPECT_GT(At(role).y, Resting() + 0.5f);
        EXPECT_TRUE(role->IsGrounded());
    } else {
        EXPECT_LT(At(role).x, 2.0f);
        EXPECT_NEAR(At(role).y, Resting(), 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(CharacterControllerTest, Slopes,
                         ::testing::Values(SlopeCase{20, true}, SlopeCase{40, true}, SlopeCase{55, false},
                                           SlopeCase{70, false}),
                         [](const auto& info) { return "Degrees" + std::to_string(int(info.param.degrees)); });

TEST_F(CharacterControllerTest, IsPushedOutOfABoxSpawnedAroundIt) {
    Ref<CharacterController> role = StandingRole();
    // A block dropped onto the role, wider and taller than it.
    Ref<BoxCollider> block = Box("block", {0.3f, 1, 0}, {3, 2, 3});
    std::vector<Ref<Collider>> inside;
    ASSERT_EQ(World().OverlapBox({0.3f, 1.1f, 0}, {1.5f, 0.9f, 1.5f}, inside), 2);
    role->Move({0, -kGravityStep, 0});
    World().OverlapBox({0.3f, 1, 0}, {1.49f, 0.99f, 1.49f}, inside);
    EXPECT_THAT(inside, ElementsAre(Ref<Collider>(block)));  // only the block itself
    // Out by the shortest way, a skin off: sideways past the near face (1.7 m) rather than up (1.9 m).
    EXPECT_NEAR(At(role).x, 0.3f - 1.5f - 0.5f - 0.08f, 0.01f);
    EXPECT_NEAR(At(role).y, Resting(), 0.01f);
}

TEST_F(CharacterControllerTest, PushedOutOfAFlatBlockGrowingUnderIt) {
    Ref<CharacterController> role = StandingRole();
    Box("cube", {0, 0.25f, 0}, {4, 0.5f, 4});  // grew out of the ground under the role
    std::vector<Ref<Collider>> inside;
    role->Move({0, -kGravityStep, 0});
    EXPECT_NEAR(At(role).y, Resting(0.5f), 1e-3f);  // on top, a skin above it
    EXPECT_TRUE(role->IsGrounded());
    EXPECT_EQ(World().OverlapBox({0, 0.25f, 0}, {2, 0.2f, 2}, inside), 1);
}

TEST_F(CharacterControllerTest, WritingTheTransformTeleports) {
    Box("wall", {3, 1, 0}, {1, 2, 40});
    Ref<CharacterController> role = StandingRole();
    role->GetTransform().Position({6, Resting(), 0});  // past the wall, no sweep
    EXPECT_EQ(At(role), (Vector3{6, Resting(), 0}));
    Walk(role, {-0.1f, 0, 0}, 30);
    EXPECT_NEAR(At(role).x, 3.5f + 0.5f + 0.08f, 1e-3f);  // stopped by the wall's far face
}

TEST_F(CharacterControllerTest, DisabledControllerIgnoresMovesAndTakesNoPart) {
    Ref<CharacterController> role = StandingRole();
    Ref<CharacterController> other = Controller("other", {3, Resting(), 0});
    Ref<BoxCollider> area = Box("area", {3, 1, 0}, {2, 2, 2}, true);
    Listen(area);
    Step();
    EXPECT_THAT(Take(), ElementsAre("area.TriggerEnter(other)"));
    other->Enabled(false);
    EXPECT_EQ(other->Move({5, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(At(other).x, 3.0f);
    EXPECT_THAT(During(), ElementsAre("area.TriggerExit(other)"));
    // Nor is it in the way.
    Walk(role, {0.2f, 0, 0}, 30);
    EXPECT_NEAR(At(role).x, 6.0f, 1e-3f);
    RaycastHit hit;
    EXPECT_FALSE(World().Raycast({3, 5, 0}, Vector3::down, hit, 4.0f, PhysicsWorld::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
}

TEST_F(CharacterControllerTest, ReportsEachColliderItRanIntoOncePerMove) {
    Ref<BoxCollider> wall = Box("wall", {3, 1, 0}, {1, 2, 40});
    Ref<CharacterController> role = StandingRole();
    Listen(role);
    role->Move({1.5f, -kGravityStep, 0});
    EXPECT_THAT(Take(), ElementsAre("role.Hit(floor)"));
    // Sideways into the wall, sliding along it in several sweeps, then down onto the floor.
    role->Move({1.5f, -kGravityStep, 0.5f});
    EXPECT_THAT(Take(), ElementsAre("role.Hit(wall)", "role.Hit(floor)"));
}

TEST_F(CharacterControllerTest, HitRecordDescribesTheMove) {
    Ref<BoxCollider> wall = Box("wall", {3, 1, 0}, {1, 2, 40});
    Ref<CharacterController> role = Controller("role", {0, 1.5f, 0});  // in the air, beside the wall
    struct Keeper : Behaviour, PhysicsListener {
        std::vector<ControllerColliderHit> hits;
        void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }
    };
    Ref<Keeper> keeper = role->Owner().AddComponent<Keeper>();
    role->Move({4, 0, 0});
    ASSERT_EQ(keeper->hits.size(), 1u);
    const ControllerColliderHit& hit = keeper->hits[0];
    EXPECT_EQ(hit.controller, role);
    EXPECT_EQ(hit.collider, Ref<Collider>(wall));
    EXPECT_EQ(hit.normal, Vector3::left);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
    EXPECT_EQ(hit.moveDirection, Vector3::right);
    EXPECT_FLOAT_EQ(hit.moveLength, 4.0f);
}

TEST_F(CharacterControllerTest, VelocityIsTheLastMoveOverTheFrameTime) {
    Ref<CharacterController> role = StandingRole();
    Step();  // a frame of 0.02 s
    role->Move({0.1f, -kGravityStep, 0});
    EXPECT_NEAR(role->Velocity().x, 5.0f, 1e-3f);
    EXPECT_NEAR(role->Velocity().y, 0.0f, 1e-3f);  // the fall was stopped by the floor
}

TEST_F(CharacterControllerTest, ScaleResizesTheCapsule) {
    Ref<CharacterController> role = Controller("role", {0, 5, 0});
    role->GetTransform().LocalScale({2, 0.5f, 2});  // radius 1, height 1: a sphere
    role->Move({0, -10, 0});
    EXPECT_NEAR(At(role).y, 1 + 0.08f, 1e-3f);
    EXPECT_EQ(role->Bounds().size(), (Vector3{2, 2, 2}));
}

TEST_F(CharacterControllerTest, JumpUnderACeilingStopsThere) {
    Box("ceiling", {0, 3.5f, 0}, {10, 1, 10});  // its underside at y 3
    Ref<CharacterController> role = StandingRole();
    EXPECT_EQ(role->Move({0, 2, 0}), CollisionFlags::Above);
    EXPECT_NEAR(At(role).y, 3 - 1 - 0.08f, 1e-3f);
    EXPECT_FALSE(role->IsGrounded());
}

TEST_F(CharacterControllerTest, RefusesMotionsThatAreNotFinite) {
    Ref<CharacterController> role = StandingRole();
    EXPECT_THROW(role->Move({std::nanf(""), 0, 0}), InvalidArgument);
    EXPECT_THROW(role->Move({0, Mathf::Infinity, 0}), InvalidArgument);
    EXPECT_NEAR(At(role).y, Resting(), 1e-3f);
}

}  // namespace
}  // namespace engine::testing
