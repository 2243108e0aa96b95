/*
 * Checks how colliders turn their fields and their object's transform into a shape, and when that
 * shape enters, changes in or leaves the physics world. A parameterised test compares world boxes
 * for different collider kinds, while the others mostly probe the world with overlap and ray
 * queries. The order of edit, sync and query matters in them, because it decides whether a query
 * meets the old shape or the new one. The last test runs without the fixture, to follow a world
 * across two engines.
 */
#include "engine/physics/Collider.h"

#include "tests/engine/physics/PhysicsFixture.h"
#include "engine/base/Failure.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class ColliderTest : public PhysicsFixture {};

// A collider set up on an object at (1, 2, 3) with some scale and rotation, and the world box expected around it.
struct BoundsCase {
    const char* name;
    // Adds the collider to the given object and sets its fields. The test calls it after scale and
    // rotation are set, so the collider is born on an already transformed object.
    std::function<Ref<Collider>(SceneObject&)> make;
    Vector3 scale;
    // In degrees, so 90 is a quarter turn.
    Vector3 euler;
    Vector3 center;
    Vector3 size;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in messages instead
// of the raw bytes of the struct.
void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds GetParam to a fixture that has its own base class. TestWithParam would
// bring in a second testing::Test.
class WorldBounds : public ColliderTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(WorldBounds, FollowTheTransform) {
    const BoundsCase& c = GetParam();
    Ref<SceneObject> object = Object("thing", {1, 2, 3});
    object->GetTransform().LocalScale(c.scale);
    object->GetTransform().LocalEulerAngles(c.euler);
    // The bounds are read straight after this, with no step or sync in between, so they must be
    // right for a collider that has only just been made.
    Ref<Collider> collider = c.make(*object);
    Bounds bounds = collider->Bounds();
    EXPECT_EQ(bounds.center, c.center);
    EXPECT_EQ(bounds.size(), c.size);
}

// The lambda at the end turns each case name into part of a test name, so names must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(ColliderTest, WorldBounds,
                         ::testing::Values(BoundsCase{"Box",
                                                      [](SceneObject& o) {
                                                          auto b = o.AddComponent<BoxCollider>();
                                                          b->size = {1, 2, 4};
                                                          // The offset is local: (1, 2, 3) plus (0, 1, 0)
                                                          // gives the centre (1, 3, 3). The x scale of 2
                                                          // doubles only the width, from 1 to 2.
                                                          b->center = {0, 1, 0};
                                                          return Ref<Collider>(b);
                                                      },
                                                      {2, 1, 1},
                                                      {0, 0, 0},
                                                      {1, 3, 3},
                                                      {2, 2, 4}},
                                           BoundsCase{"BoxTurnedAboutY",
                                                      [](SceneObject& o) {
                                                          auto b = o.AddComponent<BoxCollider>();
                                                          b->size = {1, 2, 4};
                                                          // The turn carries local +x to world -z, so the
                                                          // centre moves from z 3 to z 2. The x and z sizes
                                                          // swap, making (1, 2, 4) into (4, 2, 1).
                                                          b->center = {1, 0, 0};
                                                          return Ref<Collider>(b);
                                                      },
                                                      {1, 1, 1},
                                                      {0, 90, 0},
                                                      {1, 2, 2},
                                                      {4, 2, 1}},
                                           BoundsCase{"SphereTakesTheLargestScale",
                                                      [](SceneObject& o) {
                                                          auto s = o.AddComponent<SphereCollider>();
                                                          // A sphere can't be stretched, so the largest scale
                                                          // by magnitude counts for all axes: 0.5 times |-3|
                                                          // is 1.5, a diameter of 3. The negative sign must
                                                          // not lead to a negative size.
                                                          s->radius = 0.5f;
                                                          return Ref<Collider>(s);
                                                      },
                                                      {1, -3, 2},
                                                      {0, 0, 0},
                                                      {1, 2, 3},
                                                      {3, 3, 3}},
                                           BoundsCase{"CapsuleAlongX",
                                                      [](SceneObject& o) {
                                                          auto c = o.AddComponent<CapsuleCollider>();
                                                          // Direction 0 lays the long axis along x. The height
                                                          // takes the x scale, 4 times 1, and the radius the
                                                          // larger of the other two, 0.5 times 2, which gives
                                                          // the box (4, 2, 2).
                                                          c->direction = 0;
                                                          c->radius = 0.5f;
                                                          c->height = 4;
                                                          return Ref<Collider>(c);
                                                      },
                                                      {1, 2, 1},
                                                      {0, 0, 0},
                                                      {1, 2, 3},
                                                      {4, 2, 2}},
                                           BoundsCase{"ShortCapsuleIsASphere",
                                                      [](SceneObject& o) {
                                                          auto c = o.AddComponent<CapsuleCollider>();
                                                          c->radius = 1;
                                                          // A height below twice the radius leaves no straight
                                                          // part, so the two round ends alone set the extent:
                                                          // 2 on each axis, not 1 in height.
                                                          c->height = 1;
                                                          return Ref<Collider>(c);
                                                      },
                                                      {1, 1, 1},
                                                      {0, 0, 0},
                                                      {1, 2, 3},
                                                      {2, 2, 2}},
                                           BoundsCase{"ControllerStaysUpright",
                                                      [](SceneObject& o) {
                                                          // With its radius of 0.5 and height of 2, the box
                                                          // stays (1, 2, 1) although the object is tipped by
                                                          // 90 degrees about x. A rotated capsule would give
                                                          // (1, 1, 2).
                                                          return Ref<Collider>(o.AddComponent<CharacterController>());
                                                      },
                                                      {1, 1, 1},
                                                      {90, 0, 0},
                                                      {1, 2, 3},
                                                      {1, 2, 1}},
                                           BoundsCase{"Mesh",
                                                      [](SceneObject& o) {
                                                          auto m = o.AddComponent<MeshCollider>();
                                                          // No triangle uses the vertex (9, 9, 9), so it must
                                                          // not widen the box. The others span 2 in x and 1 in
                                                          // z; the z scale of 2 makes that 2 by 2, centred 1
                                                          // further along both axes from the object.
                                                          m->SharedMesh(CollisionMesh::Create(
                                                              {{0, 0, 0}, {2, 0, 0}, {0, 0, 1}, {9, 9, 9}}, {0, 1, 2}));
                                                          return Ref<Collider>(m);
                                                      },
                                                      {1, 1, 2},
                                                      {0, 0, 0},
                                                      {2, 2, 4},
                                                      {2, 0, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColliderTest, BoundsAreEmptyWhileTakingNoPart) {
    Ref<BoxCollider> box = Box("box", {1, 2, 3}, {1, 1, 1});
    box->Enabled(false);
    EXPECT_EQ(box->Bounds().size(), Vector3::zero);
    // Enabled again first, so that the inactive object is the only reason left for the empty
    // bounds below.
    box->Enabled(true);
    box->Owner().SetActive(false);
    // The box stands at (1, 2, 3), so a zero centre shows that the bounds are reset, not just
    // shrunk in place.
    EXPECT_EQ(box->Bounds().center, Vector3::zero);
}

// Field changes are taken up at the next fixed step, or at once by SyncTransforms; queries alone look only at
// colliders whose transforms changed.
TEST_F(ColliderTest, FieldChangesRebuildTheShape) {
    Ref<BoxCollider> box = Box("box", {0, 0, 0}, {1, 1, 1});
    std::vector<Ref<Collider>> found;
    // The probe spans x 1.3 to 1.7 and the box ends at 0.5. Asking once before the edit also gets
    // the unit shape built, so the repeated 0 below shows that the old shape is still in use.
    EXPECT_EQ(World().OverlapSphere({1.5f, 0, 0}, 0.2f, found), 0);
    box->size = {3, 1, 1};
    EXPECT_EQ(World().OverlapSphere({1.5f, 0, 0}, 0.2f, found), 0);  // not yet
    World().SyncTransforms();
    EXPECT_EQ(World().OverlapSphere({1.5f, 0, 0}, 0.2f, found), 1);
    // With size 3 the box now spans x -3.5 to -0.5, clear of the probe.
    box->center = {-2, 0, 0};
    Step();
    EXPECT_EQ(World().OverlapSphere({1.5f, 0, 0}, 0.2f, found), 0);
    // Mirroring puts the box at x 0.5 to 3.5. No step or sync is needed here, as a scale is a
    // transform change, which the query notices itself.
    box->GetTransform().LocalScale({-1, 1, 1});  // a mirrored object: the centre mirrors, the size does not
    EXPECT_EQ(World().OverlapSphere({1.5f, 0, 0}, 0.2f, found), 1);
}

TEST_F(ColliderTest, ZeroSizedBoxStillStandsAtItsPlace) {
    Ref<BoxCollider> plate = Box("plate", {0, 0, 0}, {2, 0, 2});  // a block that has not grown yet
    RaycastHit hit;
    // The top must be at y 0, one unit below the start. A box of height 1 would stop the ray at
    // 0.5, and a dropped one would not stop it at all.
    ASSERT_TRUE(World().Raycast({0, 1, 0}, Vector3::down, hit));
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
}

TEST_F(ColliderTest, MeshColliderWithoutTrianglesTakesNoPart) {
    Ref<MeshCollider> mesh = Object("mesh", {0, 0, 0})->AddComponent<MeshCollider>();
    std::vector<Ref<Collider>> found;
    EXPECT_EQ(World().OverlapSphere({0, 0, 0}, 5, found), 0);
    // An empty mesh is a valid one: Create accepts it without throwing, and the collider stays out
    // just as with no mesh.
    mesh->SharedMesh(CollisionMesh::Create({}, {}));
    EXPECT_EQ(World().OverlapSphere({0, 0, 0}, 5, found), 0);
    EXPECT_EQ(mesh->Bounds().size(), Vector3::zero);
    // Assigning a mesh with a triangle is enough to bring the collider in; the next query finds it
    // without a sync.
    mesh->SharedMesh(CollisionMesh::Create({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 2}));
    EXPECT_EQ(World().OverlapSphere({0, 0, 0}, 5, found), 1);
}

TEST_F(ColliderTest, CollisionMeshRefusesBadGeometry) {
    // In turn: an index count that is no multiple of three, an index past the last vertex (3 where
    // 2 is the highest), a negative index, and a vertex that is not finite.
    EXPECT_THROW(CollisionMesh::Create({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1}), InvalidArgument);
    EXPECT_THROW(CollisionMesh::Create({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 3}), InvalidArgument);
    EXPECT_THROW(CollisionMesh::Create({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, -1, 2}), InvalidArgument);
    EXPECT_THROW(CollisionMesh::Create({{0, 0, 0}, {1, Mathf::Infinity, 0}, {0, 1, 0}}, {0, 1, 2}), InvalidArgument);
    auto mesh = CollisionMesh::Create({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}}, {0, 1, 2});
    EXPECT_EQ(mesh->TriangleCount(), 1u);
    EXPECT_EQ(mesh->LocalBounds().max(), (Vector3{1, 1, 0}));  // the unused vertex is left out
}

TEST_F(ColliderTest, DestroyedCollidersLeaveTheWorld) {
    Ref<BoxCollider> box = Box("box", {0, 0, 0}, {1, 1, 1});
    Ref<BoxCollider> other = Box("other", {0, 0, 0}, {1, 1, 1});
    // The ignored pair names a collider that is about to be destroyed, so the removal also runs
    // with such a pair on record.
    World().IgnoreCollision(box, other);
    World().SyncTransforms();
    EXPECT_EQ(World().BodyCount(), 2u);
    Destroy(Ref<SceneObject>(box->Owner()));
    // Gives the destruction a whole frame to finish before the bodies are counted.
    Step();
    EXPECT_EQ(World().BodyCount(), 1u);
    std::vector<Ref<Collider>> found;
    World().OverlapSphere({0, 0, 0}, 1, found);
    // Both boxes stood at the same place, so a body left behind by the destroyed one would turn up
    // here as well.
    EXPECT_THAT(found, ElementsAre(Ref<Collider>(other)));
}

// Uses no fixture because it must itself decide when an engine begins and ends. The inner scope
// destroys the first engine, and its world with it, before the second is made.
TEST(PhysicsWorldLifetime, GoesWithItsEngineAndANewOneStartsAfresh) {
    LogCapture log;
    {
        Engine engine;
        Ref<BoxCollider> box = SceneObject::Create("box")->AddComponent<BoxCollider>();
        // Changes a setting away from its default, so that the second world can be shown not to
        // inherit it.
        PhysicsWorld::Current().LayersCollide(1, 2, false);
        PhysicsWorld::Current().SyncTransforms();
        EXPECT_EQ(PhysicsWorld::Current().BodyCount(), 1u);
        engine.Step(0.02);
    }
    EXPECT_EQ(PhysicsWorld::Find(), nullptr);
    Engine engine;
    // Find only looks, while Current makes the world on first use. This check therefore has to
    // come before the calls to Current below.
    EXPECT_EQ(PhysicsWorld::Find(), nullptr);
    EXPECT_TRUE(PhysicsWorld::Current().LayersCollide(1, 2));
    EXPECT_EQ(PhysicsWorld::Current().BodyCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
