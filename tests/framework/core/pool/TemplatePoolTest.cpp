/*
 * Checks the pools that fill themselves by cloning a template: SceneObjectPool lends whole
 * objects, ComponentPool a component of each clone, ComponentPoolR also tells its items when they
 * return, and InfoPool wraps each clone in a record. The tests build small hierarchies with the
 * fixture's Make and then compare parents, poses, sibling order and active state. Where an object
 * is destroyed, a frame is stepped before the pool is used again, so that the destruction has
 * taken effect.
 */
#include "framework/core/pool/TemplatePool.h"

#include "tests/framework/core/pool/PoolTestSupport.h"
#include "framework/core/pool/ComponentPool.h"
#include "framework/core/pool/ComponentPoolR.h"
#include "framework/core/pool/IObjectPool.h"
#include "framework/core/pool/InfoPool.h"
#include "framework/core/pool/SceneObjectPool.h"
#include "engine/base/Failure.h"
#include "engine/core/SceneObject.h"
#include "engine/res/Resources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pool_test {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

using GoRef = Ref<SceneObject>;

// Compares each axis with a tolerance, since world and local positions are converted through
// parent transforms in floating point.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class TemplatePoolTest : public PoolFixture {};

TEST_F(TemplatePoolTest, MakesItsRootAndClonesInAdvance) {
    GoRef parent = Make("Stage");
    // The offset makes the root's check below meaningful: a root placed at local zero would stand
    // at x = 5. Keeping world zero means a local x of -5 under this parent.
    parent->GetTransform().Position({5, 0, 0});
    GoRef pfb = Make("Enemy", parent->GetTransform());

    SceneObjectPool pool(3, pfb, parent->GetTransform(), "Enemies");
    EXPECT_FALSE(pfb->ActiveSelf()) << "a template in a scene is hidden";
    ASSERT_TRUE(pool.Root());
    EXPECT_EQ(pool.Root()->Owner().Name(), "Enemies");
    EXPECT_EQ(pool.Root()->Parent(), Ref<Transform>(parent->GetTransform()));
    ExpectNear(pool.Root()->Position(), {0, 0, 0}, "the new root keeps its world position");
    ASSERT_EQ(pool.Root()->ChildCount(), 3u);
    // Clones made in advance wait switched off under the root; Get switches them on.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(pool.Root()->Child(i)->Owner().ActiveSelf());
    EXPECT_EQ(pool.IdleCount(), 3);

    GoRef lent = pool.Get();
    EXPECT_TRUE(lent->ActiveSelf());
    EXPECT_EQ(lent, GoRef(pool.Root()->Child(2)->Owner())) << "made last, lent first";
    EXPECT_EQ(pool.Root()->ChildCount(), 3u) << "nothing new was cloned";
}

TEST_F(TemplatePoolTest, AFreeTemplateIsSwitchedOn) {
    GoRef pfb = Make("Free");
    // Made without a parent, unlike Enemy above, and switched off so that the pool's change can be
    // seen.
    pfb->SetActive(false);
    GoRef root = Make("Root");
    SceneObjectPool pool(pfb, root->GetTransform());
    EXPECT_TRUE(pfb->ActiveSelf());

    GoRef loaded = engine::Resources::Load("Prefab/Spark");
    ASSERT_TRUE(loaded);
    // The template comes from the test assets. Its clone has to be active and carry the
    // component's data, here the title.
    SceneObjectPool fromTemplate(loaded, root->GetTransform());
    GoRef spark = fromTemplate.Get();
    EXPECT_TRUE(spark->ActiveInHierarchy());
    EXPECT_EQ(spark->GetTransform().Parent(), Ref<Transform>(root->GetTransform()));
    EXPECT_EQ(spark->GetComponent<Card>()->title, "spark");
}

TEST_F(TemplatePoolTest, UiItemsComeLastInTheirList) {
    GoRef list = Make("List");
    GoRef header = Make("Header", list->GetTransform());
    GoRef row = Make("Row", list->GetTransform());
    Ref<Card> cpm = row->AddComponent<Card>();
    cpm->title = "row";

    // No root is passed, so the pool takes the template's parent. The flag selects the UI
    // behaviour, in which a lent item becomes the last sibling.
    ComponentPool<Card> pool(cpm, true);
    EXPECT_FALSE(row->ActiveSelf());
    EXPECT_EQ(pool.Root(), Ref<Transform>(list->GetTransform())) << "the template's parent";
    Ref<Card> a = pool.Get();
    Ref<Card> b = pool.Get();
    Ref<Card> c = pool.Get();
    EXPECT_EQ(a->title, "row");
    const GoRef objectA(a->Owner()), objectB(b->Owner()), objectC(c->Owner());
    EXPECT_EQ(Children(list), (std::vector<GoRef>{header, row, objectA, objectB, objectC}));

    // Returned in the order a, b, c, the items come out as c, b, a. Each one moves to the end of
    // the list when lent, so the sibling order turns round too, while header and row stay in
    // front.
    pool.RecycleAll();
    for (const Ref<Card>& item : {a, b, c}) EXPECT_FALSE(item->Owner().ActiveSelf());
    EXPECT_EQ(pool.Get(), c);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(Children(list), (std::vector<GoRef>{header, row, objectC, objectB, objectA}));
}

TEST_F(TemplatePoolTest, ANonUiCloneKeepsItsWorldPoseAUiCloneItsLocalLayout) {
    GoRef panel = Make("Panel");
    panel->GetTransform().Position({10, 0, 0});
    GoRef pfb = Make("Item", panel->GetTransform());
    pfb->GetTransform().LocalPosition({1, 2, 3});
    GoRef root = Make("Root");
    // Offset and scale differ from the panel's, so the two modes give different results. The
    // template stands at 10 + 1 = 11 on x. A clone that keeps its world place stays at 11, which
    // is local (11 - 100) / 2 = -44.5; one that keeps local x = 1 stands at 100 + 2 * 1 = 102.
    root->GetTransform().Position({100, 0, 0});
    root->GetTransform().LocalScale({2, 2, 2});

    SceneObjectPool world(pfb, root->GetTransform());
    GoRef inWorld = world.Get();
    EXPECT_EQ(inWorld->GetTransform().Parent(), Ref<Transform>(root->GetTransform()));
    ExpectNear(inWorld->GetTransform().Position(), {11, 2, 3}, "world position kept");

    SceneObjectPool ui(pfb, root->GetTransform(), true);
    GoRef inUi = ui.Get();
    ExpectNear(inUi->GetTransform().LocalPosition(), {1, 2, 3}, "local position kept");
    ExpectNear(inUi->GetTransform().LocalScale(), {1, 1, 1}, "local scale kept");
}

TEST_F(TemplatePoolTest, AReturnedItemIsParkedUnderTheRootAndKeepsItsWorldPlace) {
    GoRef root = Make("Root");
    root->GetTransform().Position({0, 10, 0});
    GoRef pfb = Make("Shot");
    SceneObjectPool pool(pfb, root->GetTransform());
    GoRef shot = pool.Get();
    GoRef elsewhere = Make("Elsewhere");
    // The borrower may move an item to another parent; the return has to bring it back under the
    // pool's root.
    shot->GetTransform().SetParent(elsewhere->GetTransform());
    shot->GetTransform().Position({7, 7, 7});

    pool.Recycle(shot);
    EXPECT_FALSE(shot->ActiveSelf());
    EXPECT_EQ(shot->GetTransform().Parent(), Ref<Transform>(root->GetTransform()));
    ExpectNear(shot->GetTransform().Position(), {7, 7, 7}, "world position kept");
    // Were it stored twice, two later calls to Get could hand the same object to two borrowers.
    pool.Recycle(shot);
    EXPECT_EQ(pool.IdleCount(), 1) << "a second return is ignored";
}

TEST_F(TemplatePoolTest, ItemsOfARecyclingPoolAreToldOnEveryReturn) {
    GoRef list = Make("List");
    GoRef row = Make("Row", list->GetTransform());
    Ref<Tile> cpm = row->AddComponent<Tile>();

    ComponentPoolR<Tile> pool(2, cpm, true);
    ASSERT_EQ(pool.IdleCount(), 2);
    Ref<Tile> a = pool.Get();
    Ref<Tile> b = pool.Get();
    // Neither counter can go below zero, so a sum of 0 means that both are 0.
    EXPECT_EQ(a->told + b->told, 0) << "items made in advance are not told";
    pool.Recycle(a);
    EXPECT_EQ(a->told, 1);
    EXPECT_FALSE(a->Owner().ActiveSelf());
    pool.Recycle(a);
    EXPECT_EQ(a->told, 1) << "an idle item is not taken (nor told) again";
    EXPECT_EQ(pool.Get(), a);
    // Both items are lent at this point. The call tells each of them once, taking a from 1 to 2
    // and b from 0 to 1.
    pool.RecycleAll();
    EXPECT_EQ(a->told, 2);
    EXPECT_EQ(b->told, 1);

    // Held by its interface the pool must still tell its items, so the telling cannot depend on
    // the static type.
    std::shared_ptr<IObjectPool<Ref<Tile>>> held = std::make_shared<ComponentPoolR<Tile>>(cpm, true);
    Ref<Tile> fresh = held->Get();
    EXPECT_EQ(fresh->told, 0) << "a clone made on demand is not told";
    held->Recycle(fresh);
    EXPECT_EQ(fresh->told, 1);
}

TEST_F(TemplatePoolTest, AnItemDestroyedWhileLentIsDropped) {
    GoRef root = Make("Root");
    GoRef pfb = Make("Coin");
    ComponentPoolR<Tile> pool(pfb->AddComponent<Tile>(), root->GetTransform());
    Ref<Tile> a = pool.Get();
    Ref<Tile> b = pool.Get();
    // The pool is not informed of this. It still counts the item as lent until the dead reference
    // is handed back.
    engine::Destroy(GoRef(a->Owner()));
    StepFrames(1);
    ASSERT_FALSE(a);

    // The dead item leaves the lent list, 2 down to 1, but does not become idle, so Get cannot
    // hand it out later.
    pool.Recycle(a);
    EXPECT_EQ(pool.IdleCount(), 0);
    EXPECT_EQ(pool.LentCount(), 1);
    pool.Recycle(b);
    EXPECT_EQ(pool.IdleCount(), 1);
    ASSERT_EQ(pool.Root()->ChildCount(), 1u);
    EXPECT_EQ(Ref<Tile>(pool.Root()->Child(0)->Owner().GetComponent<Tile>()), b);
}

TEST_F(TemplatePoolTest, AnIdleItemDestroyedWithItsSceneFailsToLend) {
    GoRef root = Make("Root");
    SceneObjectPool pool(1, Make("Bolt"), root->GetTransform());
    // The idle clone is parked under this root and is destroyed along with it. Get then reports
    // the loss instead of cloning a replacement.
    engine::Destroy(root);
    StepFrames(1);
    EXPECT_THROW(pool.Get(), engine::MissingObject);
}

TEST_F(TemplatePoolTest, AMissingTemplateLeavesThePoolEmptyHanded) {
    GoRef root = Make("Root");
    // With the root passed explicitly, construction succeeds without a template. The count of 3 is
    // passed over, and the failure comes only at Get.
    SceneObjectPool none(3, GoRef(), root->GetTransform());
    EXPECT_FALSE(none.Root());
    EXPECT_EQ(none.IdleCount(), 0);
    EXPECT_THROW(none.Get(), engine::MissingObject);
    SceneObjectPool noneWithName(GoRef(), root->GetTransform(), "Named");
    EXPECT_EQ(root->GetTransform().ChildCount(), 0u) << "no root object was made";

    // The forms that read the template or the component need it.
    EXPECT_THROW(SceneObjectPool{GoRef()}, engine::MissingObject);
    EXPECT_THROW(SceneObjectPool(2, GoRef(), true), engine::MissingObject);
    EXPECT_THROW(ComponentPool<Card>(Ref<Card>(), root->GetTransform()), engine::MissingObject);
    EXPECT_THROW(ComponentPoolR<Tile>(3, Ref<Tile>(), true), engine::MissingObject);
}

TEST_F(TemplatePoolTest, ATemplateWithoutTheComponentFailsToLend) {
    GoRef root = Make("Root");
    ComponentPool<Card> pool(Make("Bare"), root->GetTransform());
    // The clone is made, but it has no Card to lend. The lend is recorded all the same, so
    // LentCount includes a failed Get.
    EXPECT_THROW(pool.Get(), engine::MissingObject);
    EXPECT_EQ(pool.LentCount(), 1) << "the empty item is recorded as lent";
}

// ==== InfoPool ====

struct Enemy : IPoolInfo {
    int serial = 0;
};

// Supplies the one step that InfoPool leaves to its subclasses, turning the transform of a new
// clone into a record.
class EnemyPool : public InfoPool<Enemy> {
public:
    using InfoPool::InfoPool;
    // Counts the records made, which shows when the pool really clones.
    int made = 0;

protected:
    std::shared_ptr<Enemy> CreateInfo(Ref<Transform> tsf) override {
        auto info = std::make_shared<Enemy>();
        // This is the record's only link to its clone; the active state and the parent are checked
        // through it.
        info->tsf = tsf;
        // Incremented first, so the first record gets serial 1.
        info->serial = ++made;
        return info;
    }
};

TEST_F(TemplatePoolTest, RecordPoolsCloneUnderTheirRoot) {
    GoRef root = Make("Root");
    // Root and template stand apart, so a clone that keeps its world place at (1, 0, 0) gets local
    // z = -4 under this root.
    root->GetTransform().Position({0, 0, 4});
    GoRef pfb = Make("Grunt");
    pfb->GetTransform().Position({1, 0, 0});
    EnemyPool pool(pfb, root->GetTransform());
    EXPECT_EQ(pool.made, 0) << "nothing in advance";

    std::shared_ptr<Enemy> grunt = pool.Get();
    EXPECT_EQ(grunt->serial, 1);
    EXPECT_TRUE(grunt->tsf->Owner().ActiveSelf());
    EXPECT_EQ(grunt->tsf->Parent(), Ref<Transform>(root->GetTransform()));
    ExpectNear(grunt->tsf->Position(), {1, 0, 0}, "world position kept");

    pool.Recycle(grunt);
    EXPECT_FALSE(grunt->tsf->Owner().ActiveSelf());
    EXPECT_EQ(grunt->tsf->Parent(), Ref<Transform>(root->GetTransform()));
    // The record is reused together with its clone, so no new one is made for this call.
    EXPECT_EQ(pool.Get(), grunt);
    EXPECT_THROW(pool.Recycle(nullptr), engine::MissingObject);

    // As with the other pools, a missing template is accepted here and fails at the first Get.
    EnemyPool empty(GoRef(), root->GetTransform());
    EXPECT_THROW(empty.Get(), engine::MissingObject);
}

}  // namespace
}  // namespace pool_test
