/*
 * Checks what rays, casts and overlap queries find in a row of three boxes along the x axis, and
 * how layer masks and trigger settings narrow that down. The fixture's constructor places the
 * boxes anew for each test, and the tests move, resize or filter them before asking. Queries run
 * without a physics step, so they have to pick up new colliders and moved transforms on their own.
 */
#include "tests/engine/physics/PhysicsFixture.h"
#include "engine/base/Failure.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Along +x from the origin: a trigger at 2, a box on layer 8 at 4, a plain box at 6.
class PhysicsWorldQueriesTest : public PhysicsFixture {
protected:
    // Each box is 1 wide, so the faces towards the origin are at x 1.5, 3.5 and 5.5. The expected
    // distances below follow from these. The order of creation also decides the order of overlap
    // results.
    PhysicsWorldQueriesTest() {
        area = Box("area", {2, 0, 0}, {1, 1, 1}, true);
        marked = Box("marked", {4, 0, 0}, {1, 1, 1});
        marked->Owner().Layer(8);
        plain = Box("plain", {6, 0, 0}, {1, 1, 1});
    }
    // Name of what a ray along +x from the origin hits first, "" for nothing.
    std::string FirstHit(int mask, QueryTriggerInteraction triggers) {
        RaycastHit hit;
        // On a miss the hit is not read, since it names no collider then.
        if (!World().Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, mask, triggers)) return "";
        return hit.collider->Owner().Name();
    }

    Ref<BoxCollider> area, marked, plain;
};

TEST_F(PhysicsWorldQueriesTest, RaycastGivesTheNearestHit) {
    RaycastHit hit;
    // The direction has length 3 but the distance still comes out in world units, 3.5 and not a
    // third of it. The trigger in front is passed over.
    ASSERT_TRUE(World().Raycast({0, 0.2f, 0}, {3, 0, 0}, hit, 100, PhysicsWorld::kDefaultRaycastLayers,
                                QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, Ref<Collider>(marked));
    EXPECT_EQ(hit.point, (Vector3{3.5f, 0.2f, 0}));
    EXPECT_EQ(hit.normal, Vector3::left);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
}

struct FilterCase {
    const char* name;
    // Bit n stands for layer n, so 1 << 8 selects only layer 8 and ~0 selects all.
    int mask;
    QueryTriggerInteraction triggers;
    // Matters only when triggers is UseGlobal; the other two values override it.
    bool globalHitsTriggers;
    const char* first;
};
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class QueryFilters : public PhysicsWorldQueriesTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(QueryFilters, ChooseWhatARaySees) {
    const FilterCase& c = GetParam();
    World().QueriesHitTriggers(c.globalHitsTriggers);
    EXPECT_EQ(FirstHit(c.mask, c.triggers), c.first);
}

// The mask and the trigger rule must both let a collider through. In MaskSkipsLayer8 the mask
// drops marked and Ignore drops area, which leaves plain. In OnlyLayer8 triggers are allowed, yet
// area is on another layer.
INSTANTIATE_TEST_SUITE_P(
    PhysicsWorldQueriesTest, QueryFilters,
    ::testing::Values(FilterCase{"Everything", ~0, QueryTriggerInteraction::UseGlobal, true, "area"},
                      FilterCase{"GlobalSkipsTriggers", ~0, QueryTriggerInteraction::UseGlobal, false, "marked"},
                      FilterCase{"CollideOverridesGlobal", ~0, QueryTriggerInteraction::Collide, false, "area"},
                      FilterCase{"IgnoreOverridesGlobal", ~0, QueryTriggerInteraction::Ignore, true, "marked"},
                      FilterCase{"MaskSkipsLayer8", ~(1 << 8), QueryTriggerInteraction::Ignore, true, "plain"},
                      FilterCase{"OnlyLayer8", 1 << 8, QueryTriggerInteraction::Collide, true, "marked"},
                      FilterCase{"NoLayers", 0, QueryTriggerInteraction::Collide, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldQueriesTest, RaysIgnoreTheIgnoreRaycastLayerByDefault) {
    plain->Owner().Layer(2);
    // Leaves plain, now on layer 2, as the only solid box, so the mask alone decides between a hit
    // and nothing.
    marked->Enabled(false);
    EXPECT_EQ(FirstHit(PhysicsWorld::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore), "");
    EXPECT_EQ(FirstHit(PhysicsWorld::kAllLayers, QueryTriggerInteraction::Ignore), "plain");
}

TEST_F(PhysicsWorldQueriesTest, RaysSeeCollidersWhereTheirTransformsAreNow) {
    marked->GetTransform().Position({4, 10, 0});  // no fixed step since
    EXPECT_EQ(FirstHit(~0, QueryTriggerInteraction::Ignore), "plain");
    plain->size = {0.1f, 0.1f, 0.1f};
    // The small box now spans y 0.95 to 1.05, above the ray at y 0.
    plain->center = {0, 1, 0};
    World().SyncTransforms();  // field changes are taken up at the fixed step, or when asked
    EXPECT_EQ(FirstHit(~0, QueryTriggerInteraction::Ignore), "");
}

TEST_F(PhysicsWorldQueriesTest, RaycastOfNothingOrNoDistanceFindsNothing) {
    RaycastHit hit;
    hit.distance = -7;
    // A zero direction or zero distance counts as a plain miss, and an infinite distance is
    // allowed. Only NaN is refused with an exception.
    EXPECT_FALSE(World().Raycast({0, 0, 0}, Vector3::zero, hit));
    EXPECT_FALSE(World().Raycast({0, 0, 0}, Vector3::right, hit, 0));
    EXPECT_FALSE(World().Raycast({0, 0, 0}, Vector3::right, hit, 1.2f));  // short of the first box
    EXPECT_TRUE(World().Raycast({0, 0, 0}, Vector3::right, hit, Mathf::Infinity));
    EXPECT_THROW(World().Raycast({std::nanf(""), 0, 0}, Vector3::right, hit), InvalidArgument);
    EXPECT_THROW(World().Raycast({0, 0, 0}, Vector3::right, hit, std::nanf("")), InvalidArgument);
}

TEST_F(PhysicsWorldQueriesTest, RaycastHitsAMeshFromEitherSide) {
    auto quad = CollisionMesh::Create({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 1, 2, 0, 2, 3});
    Ref<MeshCollider> ground = Object("ground", {0, -3, 0})->AddComponent<MeshCollider>();
    ground->SharedMesh(quad);
    ground->GetTransform().LocalScale({5, 1, 5});
    RaycastHit hit;
    // The scale stretches the quad to 5 on each side, so (4, 4) lies on it only if scaling is
    // applied. The point is also on the diagonal shared by both triangles, where the ray must not
    // slip through.
    ASSERT_TRUE(World().Raycast({4, 0, 4}, Vector3::down, hit));
    EXPECT_EQ(hit.collider, Ref<Collider>(ground));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
    EXPECT_EQ(hit.normal, Vector3::up);
    ASSERT_TRUE(World().Raycast({4, -6, 4}, Vector3::up, hit));
    // The normal turns towards the side the ray came from, whatever the winding of the triangles.
    EXPECT_EQ(hit.normal, Vector3::down);
    // This ray starts in the middle of plain, which is not reported either.
    EXPECT_FALSE(World().Raycast({6, 0, 0}, Vector3::down, hit));  // past its scaled edge
}

TEST_F(PhysicsWorldQueriesTest, SphereAndCapsuleCastsStopAtTheirRadius) {
    RaycastHit hit;
    ASSERT_TRUE(World().SphereCast({0, 0, 0}, 0.25f, Vector3::right, hit, 100, PhysicsWorld::kAllLayers,
                                   QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, Ref<Collider>(marked));
    // The distance is how far the centre travels: the face at 3.5 less the radius of 0.25. The hit
    // point lies on the face itself.
    EXPECT_NEAR(hit.distance, 3.25f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 3.5f, 1e-3f);
    EXPECT_EQ(hit.normal, Vector3::left);
    // A capsule standing across the ray's line, passing over the boxes with its lower end at y 0.6...
    EXPECT_FALSE(World().CapsuleCast({0, 0.85f, 0}, {0, 2, 0}, 0.25f, Vector3::right, hit));
    // ...and reaching them once it is lower.
    ASSERT_TRUE(World().CapsuleCast({0, 0.7f, 0}, {0, 2, 0}, 0.25f, Vector3::right, hit));
    // This call leaves the trigger argument out, so the trigger at 2 counts and is met first. The
    // lower end is now at y 0.45, under the box tops at 0.5.
    EXPECT_EQ(hit.collider, Ref<Collider>(area));
    EXPECT_THROW(World().SphereCast({0, 0, 0}, -1, Vector3::right, hit), InvalidArgument);
}

TEST_F(PhysicsWorldQueriesTest, CastsSkipWhatTheyStartIn) {
    RaycastHit hit;
    // The sphere starts wholly inside marked, so the next box along is the first hit.
    ASSERT_TRUE(World().SphereCast({4, 0, 0}, 0.25f, Vector3::right, hit));
    EXPECT_EQ(hit.collider, Ref<Collider>(plain));
}

TEST_F(PhysicsWorldQueriesTest, OverlapsFillTheCallersBufferInOrderOfTakingPart) {
    std::vector<Ref<Collider>> found{Ref<Collider>(area)};  // stale content is cleared
    // The sphere reaches from x 3.8 to 6.2, touching marked and plain but not area, which ends at
    // 2.5.
    EXPECT_EQ(World().OverlapSphere({5, 0, 0}, 1.2f, found), 2);
    EXPECT_THAT(found, ElementsAre(Ref<Collider>(marked), Ref<Collider>(plain)));
    EXPECT_EQ(World().OverlapSphere({5, 0, 0}, 0.4f, found), 0);  // between them
    EXPECT_THAT(found, IsEmpty());
    // The second argument holds half extents: 4 plus or minus 2.2 covers x 1.8 to 6.2. That takes
    // in area too, which is left out only as a trigger.
    EXPECT_EQ(World().OverlapBox({4, 0, 0}, {2.2f, 0.1f, 0.1f}, found, Quaternion::identity, PhysicsWorld::kAllLayers,
                                 QueryTriggerInteraction::Ignore),
              2);
    EXPECT_THAT(found, ElementsAre(Ref<Collider>(marked), Ref<Collider>(plain)));
    // Turned a quarter about y, the same long box lies across the line and meets only the middle one.
    EXPECT_EQ(World().OverlapBox({4, 0, 0}, {2.2f, 0.1f, 0.1f}, found, Quaternion::Euler(0, 90, 0)), 1);
    EXPECT_THAT(found, ElementsAre(Ref<Collider>(marked)));
    // Covers x -1 to 5 and so both area and marked; the mask keeps just the one on layer 8.
    EXPECT_EQ(World().OverlapBox({2, 0, 0}, {3, 1, 1}, found, Quaternion::identity, 1 << 8), 1);
    EXPECT_THROW(World().OverlapBox({0, 0, 0}, {-1, 1, 1}, found), InvalidArgument);
}

TEST_F(PhysicsWorldQueriesTest, TouchingFacesDoNotOverlap) {
    std::vector<Ref<Collider>> found;
    // The lower face at 1 - 0.5 meets the top of plain at 0.5 exactly, and shared faces don't
    // count. Sinking by 0.01 is enough to overlap.
    EXPECT_EQ(World().OverlapBox({6, 1, 0}, {0.5f, 0.5f, 0.5f}, found), 0);  // sitting on plain
    EXPECT_EQ(World().OverlapBox({6, 0.99f, 0}, {0.5f, 0.5f, 0.5f}, found), 1);
}

}  // namespace
}  // namespace engine::testing
