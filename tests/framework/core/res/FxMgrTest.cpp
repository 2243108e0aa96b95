/*
 * Exercises an effect manager against one real pool, filed under "Hit", and an entry "Smoke" that
 * holds no pool. Tests show effects at a place or attached to a host, step the engine's time
 * forward, and then read the effect's active flag and the pool's lent count to see whether it came
 * back. The fixture has to fill the manager's map before a test shows anything, because a manager
 * without a map throws.
 */
#include "framework/core/res/FxMgr.h"

#include "tests/framework/core/pool/PoolTestSupport.h"
#include "framework/core/pool/SceneObjectPool.h"
#include "engine/base/Failure.h"

#include <boost/describe/enum.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace pool_test {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

// The first two members are spelled like the map's keys, and the Boost description makes those
// spellings available at run time. Nothing is deliberately absent from the map, so it tests the
// failing lookup, while Smoke tests the entry that is there but null.
enum class Fx : std::uint8_t { Hit, Smoke, Nothing };
BOOST_DESCRIBE_ENUM(Fx, Hit, Smoke, Nothing)

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class FxMgrTest : public PoolFixture {
protected:
    // The root must exist before the pool, which takes its transform. It sits at y = -5 so that
    // world and local positions differ: an effect wrongly given (1, 2, 3) as its local position
    // would stand at (1, -3, 3) in the world.
    FxMgrTest() {
        root = Make("FxRoot");
        root->GetTransform().Position({0, -5, 0});
        hit = std::make_shared<SceneObjectPool>(Make("HitFx"), root->GetTransform());
        fx.fxs = std::make_shared<MgrBase::FxMgr::Pools>();
        (*fx.fxs)["Hit"] = hit;
        (*fx.fxs)["Smoke"] = nullptr;
    }

    MgrBase::FxMgr fx;
    Ref<SceneObject> root;
    std::shared_ptr<SceneObjectPool> hit;
};

// The midpoint of (0, 0, 0) and (2, 4, 6) is (1, 2, 3). No time is passed, so the default applies;
// the effect is out at 1.9 s and back at 2.1 s, which brackets that default without depending on
// the exact frame.
TEST_F(FxMgrTest, AtTheMidpointAndBackAfterTheDefaultTime) {
    Ref<SceneObject> effect = fx.ShowAt("Hit", Vector3{0, 0, 0}, Vector3{2, 4, 6});
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->ActiveSelf());
    ExpectNear(effect->GetTransform().Position(), {1, 2, 3}, "midpoint");
    EXPECT_EQ(effect->GetTransform().Parent(), Ref<Transform>(root->GetTransform()));

    AdvanceSeconds(1.9);
    EXPECT_TRUE(effect->ActiveSelf());
    AdvanceSeconds(0.2);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(hit->LentCount(), 0);
    // Get lends the object again, so this check has to follow the one on the lent count.
    EXPECT_EQ(hit->Get(), effect) << "back in its pool";
}

TEST_F(FxMgrTest, PlacesFromObjectsAndComponents) {
    Ref<SceneObject> a = Make("A");
    a->GetTransform().Position({2, 0, 0});
    Ref<SceneObject> b = Make("B");
    b->GetTransform().Position({4, 2, 0});
    Ref<Card> card = b->AddComponent<Card>();

    // Halfway between (2, 0, 0) and (4, 2, 0) is (3, 1, 0). This call alone passes a time, 0.5 s;
    // the four below use the default and are still out after 0.6 s, which takes the count from 5
    // to 4.
    ExpectNear(fx.ShowAt("Hit", a, b, 0.5f)->GetTransform().Position(), {3, 1, 0}, "objects");
    const Ref<Transform> aTransform(a->GetTransform());
    ExpectNear(fx.ShowAt(Fx::Hit, aTransform, card)->GetTransform().Position(), {3, 1, 0}, "components");
    ExpectNear(fx.ShowAt("Hit", a)->GetTransform().Position(), {2, 0, 0}, "one object");
    ExpectNear(fx.ShowAt(Fx::Hit, card)->GetTransform().Position(), {4, 2, 0}, "one component");
    ExpectNear(fx.ShowAt(Fx::Hit, Vector3{7, 8, 9})->GetTransform().Position(), {7, 8, 9}, "a place");
    EXPECT_EQ(hit->LentCount(), 5);
    AdvanceSeconds(0.6);
    EXPECT_EQ(hit->LentCount(), 4) << "the one with half a second is back";
}

TEST_F(FxMgrTest, NamesAndMembersSelectTheSamePool) {
    Ref<SceneObject> byMember = fx.ShowAt(Fx::Hit, Vector3{}, 0.f);
    Ref<SceneObject> byName = fx.ShowAt(std::string("Hit"), Vector3{}, 0.f);
    EXPECT_EQ(byMember->GetTransform().Parent(), byName->GetTransform().Parent());
    EXPECT_EQ(hit->LentCount(), 2);
    StepFrames(1);
    EXPECT_EQ(hit->LentCount(), 0) << "a time of 0 ends in the next frame";
}

TEST_F(FxMgrTest, AnEntryWithoutAPoolGivesNoneAndAMissingNameFails) {
    EXPECT_FALSE(fx.ShowAt("Smoke", Vector3{}));
    EXPECT_FALSE(fx.ShowWith(Fx::Smoke, root));
    EXPECT_FALSE(fx.Get(Fx::Smoke));
    // Returning nothing to an entry without a pool must pass without throwing.
    fx.Recycle(Fx::Smoke, Ref<SceneObject>());
    EXPECT_FALSE(fx.ShowAt(std::shared_ptr<SceneObjectPool>(), Vector3{}));

    EXPECT_THROW(fx.ShowAt("Spark", Vector3{}), engine::MissingKey);
    EXPECT_THROW(fx.ShowAt(Fx::Nothing, Vector3{}), engine::MissingKey);
    EXPECT_THROW(fx.Get(Fx::Nothing), engine::MissingKey);
    // A manager whose map was never set fails with MissingObject, unlike a missing name in an
    // existing map, which gives MissingKey.
    MgrBase::FxMgr unassigned;
    EXPECT_THROW(unassigned.ShowAt("Hit", Vector3{}), engine::MissingObject);
}

TEST_F(FxMgrTest, AnAttachedEffectFollowsItsHostUntilItsTime) {
    Ref<SceneObject> host = Make("Host");
    host->GetTransform().Position({3, 0, 0});
    // The host's scale of 2 tells local from world scale: the effect must keep a local scale of
    // one and so grow with its host.
    host->GetTransform().LocalScale({2, 2, 2});
    Ref<SceneObject> effect = fx.ShowWith("Hit", host, 1.0f);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->GetTransform().Parent(), Ref<Transform>(host->GetTransform()));
    ExpectNear(effect->GetTransform().LocalPosition(), {0, 0, 0}, "at the host's origin");
    ExpectNear(effect->GetTransform().LocalScale(), {1, 1, 1}, "scale one");

    host->GetTransform().Position({3, 0, 9});
    ExpectNear(effect->GetTransform().Position(), {3, 0, 9}, "follows");
    AdvanceSeconds(1.1);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(effect->GetTransform().Parent(), Ref<Transform>(root->GetTransform()));
    ExpectNear(effect->GetTransform().LocalPosition(), {0, 0, 0}, "under the pool's root at its origin");
    EXPECT_EQ(hit->LentCount(), 0);

    // The host is checked before the pool is asked; otherwise an effect would be lent with nobody
    // to return it.
    EXPECT_THROW(fx.ShowWith("Hit", Ref<SceneObject>()), engine::MissingObject);
    EXPECT_THROW(fx.ShowWith(hit, Ref<Transform>()), engine::MissingObject);
    EXPECT_EQ(hit->LentCount(), 0) << "nothing was lent";
}

// The effect is a child of its host and is destroyed with it while its timer still runs. When the
// time is up there is nothing to return, so the pool must count it neither as lent nor as idle.
TEST_F(FxMgrTest, AnEffectWhoseHostDiedIsDroppedQuietly) {
    Ref<SceneObject> host = Make("Host");
    Ref<SceneObject> effect = fx.ShowWith(Fx::Hit, Ref<Transform>(host->GetTransform()), 1.0f);
    engine::Destroy(host);
    StepFrames(1);
    ASSERT_FALSE(effect) << "gone with its host";
    // Clearing here limits the later check to what is logged when the timer runs out.
    log.Clear();
    AdvanceSeconds(1.1);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(hit->LentCount(), 0);
    EXPECT_EQ(hit->IdleCount(), 0);
}

// Indexing and Get start no timer, so the caller has to hand the effect back with Recycle. Five
// seconds is well past the default time of a shown effect.
TEST_F(FxMgrTest, UntimedEffectsStayOutUntilReturned) {
    Ref<SceneObject> effect = fx[Fx::Hit];
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->ActiveSelf());
    AdvanceSeconds(5);
    EXPECT_TRUE(effect->ActiveSelf());
    fx.Recycle(Fx::Hit, effect);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(fx.Get(Fx::Hit), effect);
}

}  // namespace
}  // namespace pool_test
