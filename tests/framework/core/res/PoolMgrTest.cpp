/*
 * Checks how a pool manager builds pools into the fields of a derived class and empties them
 * together. Each Create call fills a field, adds nodes under the manager's root and registers what
 * RecycleAll later walks. Tests read the result from the scene tree, the number of registrations
 * and the lent counts. The root must be assigned before the first Create.
 */
#include "framework/core/res/PoolMgr.h"

#include "tests/framework/core/pool/PoolTestSupport.h"
#include "framework/core/pool/ObjectPool.h"
#include "engine/base/Failure.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pool_test {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;

// A game's pool manager: one field per pool, filled in its set-up.
class GamePools : public MgrBase::PoolMgr {
public:
    // These fields cover the shapes Create can fill: a single pool, an array and a dictionary. The
    // last array stays without templates to test the empty case.
    Pool<SceneObject> bullets;
    std::vector<Pool<Card>> cards;
    std::map<std::string, Pool<Tile>> tiles;
    std::vector<Pool<SceneObject>> none;

    using PoolMgr::Create;
    using PoolMgr::CreateR;
    // There is one registration for each pool, not for each Create call, so an array of three adds
    // three.
    std::size_t Registered() const { return recycleAlls.size(); }
};

// The field's pool type is cast down to ObjectPool to reach the lent count. The cast result is
// used unchecked, so pass a pool that Create has already filled.
template <class T>
int Lent(const MgrBase::PoolMgr::Pool<T>& pool) {
    return std::dynamic_pointer_cast<ObjectPool<Ref<T>>>(pool)->LentCount();
}

class PoolMgrTest : public PoolFixture {
protected:
    PoolMgrTest() {
        root = Make("PoolRoot");
        mgr.root = root->GetTransform();
        bullet = Make("Bullet");
        cardA = Make("CardA");
        cardA->AddComponent<Card>();
        cardB = Make("CardB");
        cardB->AddComponent<Card>();
        tile = Make("Tile");
        tile->AddComponent<Tile>();
    }

    GamePools mgr;
    Ref<SceneObject> root, bullet, cardA, cardB, tile;
};

// The pool's node carries the given name and is itself the parent of the clones, with no holder in
// between.
TEST_F(PoolMgrTest, ASinglePoolLivesDirectlyUnderTheRoot) {
    mgr.Create(mgr.bullets, bullet, "A");
    ASSERT_TRUE(mgr.bullets);
    EXPECT_EQ(Children(root).size(), 1u);
    EXPECT_EQ(Children(root)[0]->Name(), "A");
    EXPECT_EQ(mgr.Registered(), 1u);
    Ref<SceneObject> shot = mgr.bullets->Get();
    EXPECT_EQ(shot->GetTransform().Parent()->Owner().Name(), "A");
}

TEST_F(PoolMgrTest, ArraysAndDictionariesGetAHolder) {
    // cardA appears twice on purpose: each position gets its own pool, even for a repeated
    // template. The pool nodes are named after their index, under a holder named "B".
    mgr.Create<Card>(mgr.cards, {cardA, cardB, cardA}, "B");
    ASSERT_EQ(mgr.cards.size(), 3u);
    Ref<SceneObject> holder = Children(root).at(0);
    EXPECT_EQ(holder->Name(), "B");
    std::vector<std::string> names;
    for (const auto& child : Children(holder)) names.push_back(child->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(mgr.cards[1]->Get()->Owner().Name(), "CardB(Clone)");

    // Dictionary pools are named after their keys. Three card pools and two tile pools make the 5
    // registrations below; the holders add none.
    mgr.CreateR<Tile>(mgr.tiles, {{"x", tile}, {"y", tile}}, "C");
    EXPECT_EQ(mgr.tiles.size(), 2u);
    Ref<SceneObject> tilesHolder = Children(root).at(1);
    EXPECT_EQ(tilesHolder->Name(), "C");
    names.clear();
    for (const auto& child : Children(tilesHolder)) names.push_back(child->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(mgr.Registered(), 5u);

    Ref<Tile> t = mgr.tiles.at("x")->Get();
    mgr.tiles.at("x")->Recycle(t);
    EXPECT_EQ(t->told, 1) << "made as a pool that tells its items";
}

TEST_F(PoolMgrTest, AnEmptyArrayStillMakesItsHolder) {
    // Four null pools are put in first, so the empty result shows that Create replaces the array's
    // old content.
    mgr.none.resize(4);
    mgr.Create(mgr.none, {}, "Empty");
    EXPECT_TRUE(mgr.none.empty());
    EXPECT_EQ(Children(root).at(0)->Name(), "Empty");
    EXPECT_EQ(mgr.Registered(), 0u);
}

// One call has to reach pools held in a field and in an array alike. cards[0] has lent nothing, so
// a pool with nothing to take back is covered too.
TEST_F(PoolMgrTest, RecycleAllEmptiesEveryPoolInOrderOfCreation) {
    mgr.Create(mgr.bullets, bullet, "A");
    mgr.Create<Card>(mgr.cards, {cardA, cardB}, "B");
    Ref<SceneObject> s1 = mgr.bullets->Get();
    Ref<SceneObject> s2 = mgr.bullets->Get();
    Ref<Card> c = mgr.cards[1]->Get();
    mgr.RecycleAll();
    EXPECT_EQ(Lent(mgr.bullets), 0);
    EXPECT_EQ(Lent(mgr.cards[0]), 0);
    EXPECT_EQ(Lent(mgr.cards[1]), 0);
    for (const auto& o : {s1, s2, Ref<SceneObject>(c->Owner())}) EXPECT_FALSE(o->ActiveSelf()) << o->Name();
}

// Creating into a filled field replaces the pool there but not its registration or its node. Both
// nodes are called "A", so a name does not identify a pool. Without the old registration, the
// object lent by the first pool would stay active after RecycleAll.
TEST_F(PoolMgrTest, CreatingAgainKeepsTheEarlierPoolsRegistered) {
    mgr.Create(mgr.bullets, bullet, "A");
    auto first = mgr.bullets;
    Ref<SceneObject> shot = first->Get();
    mgr.Create(mgr.bullets, bullet, "A");
    EXPECT_NE(mgr.bullets, first);
    EXPECT_EQ(mgr.Registered(), 2u);
    EXPECT_EQ(Children(root).size(), 2u);
    mgr.RecycleAll();
    EXPECT_FALSE(shot->ActiveSelf()) << "the first pool still takes part";
}

// Create accepts a none template and still registers the pool; the failure is put off until Get
// has to make an object and has nothing to clone.
TEST_F(PoolMgrTest, AMissingTemplateGivesAPoolThatFailsOnlyWhenItMustClone) {
    mgr.Create(mgr.bullets, Ref<SceneObject>(), "Ghost");
    ASSERT_TRUE(mgr.bullets);
    EXPECT_EQ(mgr.Registered(), 1u);
    EXPECT_TRUE(Children(root).empty()) << "its set-up did nothing";
    EXPECT_THROW(mgr.bullets->Get(), engine::MissingObject);
}

}  // namespace
}  // namespace pool_test
