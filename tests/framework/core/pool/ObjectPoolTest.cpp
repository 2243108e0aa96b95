/*
 * Checks how three pools lend and take back items: the plain ObjectPool, BasePool with its hooks,
 * and ColletPool, which lends collections. In all the ordering tests the idle items act as a
 * stack, while RecycleAll walks the lent items from the first lent to the last. ProbePool opens up
 * BasePool's two lists and writes each hook call to a journal, so a test can compare the exact
 * sequence of calls as well as the counts.
 */
#include "framework/core/pool/ObjectPool.h"

#include "framework/core/pool/BasePool.h"
#include "framework/core/pool/ColletPool.h"
#include "framework/core/pool/IObjectPool.h"
#include "engine/base/Failure.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

struct Item {
    int id = 0;
};
using ItemPtr = std::shared_ptr<Item>;

ItemPtr Make(int id) { return std::make_shared<Item>(Item{id}); }

// Shows the containers and records the hooks.
class ProbePool : public BasePool<ItemPtr> {
public:
    // Tests compare these lists whole, so order matters: the item lent or returned most recently
    // is at the back.
    const std::vector<ItemPtr>& Lent() const { return use; }
    const std::vector<ItemPtr>& Idle() const { return unuse; }

    std::vector<std::string> calls;
    // Created items count up from 100, apart from the small ids that tests pass to Make.
    int nextId = 100;
    bool failOnGet = false;

protected:
    ItemPtr OnCreate() override {
        // The entry is written before the id advances: the first call records "create 100",
        // returns item 100 and leaves nextId at 101.
        calls.push_back("create " + std::to_string(nextId));
        return Make(nextId++);
    }
    void OnGet(const ItemPtr& t) override {
        calls.push_back("get " + std::to_string(t->id));
        // Thrown after the entry is written, so a refused lend still shows up in calls.
        if (failOnGet) throw engine::Usage("probe: refusing to lend");
    }
    void OnRecycle(const ItemPtr& t) override {
        calls.push_back("recycle " + std::to_string(t->id));
        // The override only adds the entry; the base class hook still has to run for the item.
        BasePool::OnRecycle(t);
    }
};

// Lends count items and gives their ids in lending order. The items are not returned, so they stay
// lent in the pool, and none may be null because the id is read at once.
template <class Pool>
std::vector<int> Ids(Pool& pool, int count) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) ids.push_back(pool.Get()->id);
    return ids;
}

// ==== ObjectPool ====

TEST(ObjectPoolTest, LendsTheLastReturnedFirst) {
    ObjectPool<ItemPtr> pool;
    // None of these items was lent before. A plain pool takes them anyway, and that is how it gets
    // its stock.
    for (int id : {1, 2, 3}) pool.Recycle(Make(id));
    EXPECT_EQ(Ids(pool, 3), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(pool.LentCount(), 3);
    EXPECT_EQ(pool.IdleCount(), 0);

    // The lent order is 3, 2, 1. Returned in that order, item 1 ends on top of the idle stack, so
    // the next round gives 1, 2, 3.
    pool.RecycleAll();
    EXPECT_EQ(pool.LentCount(), 0);
    EXPECT_EQ(Ids(pool, 3), (std::vector<int>{1, 2, 3})) << "the item lent last is lent first again";
}

TEST(ObjectPoolTest, AnEmptyPlainPoolLendsTheEmptyValue) {
    ObjectPool<ItemPtr> pool;
    EXPECT_EQ(pool.Get(), nullptr);
    // The empty value counts as a lent item too.
    EXPECT_EQ(pool.LentCount(), 1);
    ObjectPool<int> numbers;
    EXPECT_EQ(numbers.Get(), 0);
}

TEST(ObjectPoolTest, AnItemReturnedTwiceIsLentOnce) {
    ObjectPool<ItemPtr> pool;
    ItemPtr a = Make(1);
    pool.Recycle(a);
    pool.Recycle(a);
    EXPECT_EQ(pool.IdleCount(), 1);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.Get(), nullptr) << "not a second time";
}

TEST(ObjectPoolTest, PoolsAreHeldByTheirInterface) {
    std::shared_ptr<IObjectPool<ItemPtr>> pool = std::make_shared<ObjectPool<ItemPtr>>();
    ItemPtr a = Make(1);
    pool->Recycle(a);
    EXPECT_EQ(pool->Get(), a);
    // The base interface does not name the item type, so a holder can return everything without
    // knowing what the pool lends.
    IRecycleAll& all = *pool;
    all.RecycleAll();
    EXPECT_EQ(pool->Get(), a);
}

// ==== BasePool ====

TEST(BasePoolTest, CreatesOnlyWhenNothingIsIdleAndRunsItsHooks) {
    ProbePool pool;
    ItemPtr a = pool.Get();
    ItemPtr b = pool.Get();
    // The lent list goes from {a, b} to {b}. Lending a again puts it at the back, giving {b, a},
    // and needs no create call.
    pool.Recycle(a);
    ItemPtr again = pool.Get();
    EXPECT_EQ(again, a);
    EXPECT_EQ(pool.calls,
              (std::vector<std::string>{"create 100", "get 100", "create 101", "get 101", "recycle 100", "get 100"}));
    EXPECT_EQ(pool.Lent(), (std::vector<ItemPtr>{b, a}));
}

TEST(BasePoolTest, ASecondReturnChangesNothing) {
    ProbePool pool;
    ItemPtr a = pool.Get();
    ItemPtr b = pool.Get();
    pool.Recycle(a);
    // Emptied here so that only calls made by the second return could appear below.
    pool.calls.clear();
    pool.Recycle(a);
    EXPECT_TRUE(pool.calls.empty()) << "the hook does not run again";
    EXPECT_EQ(pool.Lent(), (std::vector<ItemPtr>{b}));
    EXPECT_EQ(pool.Idle(), (std::vector<ItemPtr>{a}));
}

TEST(BasePoolTest, AnItemItNeverLentIsTakenAndLentNext) {
    ProbePool pool;
    ItemPtr stranger = Make(7);
    pool.Recycle(stranger);
    EXPECT_EQ(pool.Get(), stranger);
    EXPECT_EQ(pool.calls, (std::vector<std::string>{"recycle 7", "get 7"}));
}

TEST(BasePoolTest, RecycleAllRunsTheHookFirstLentFirst) {
    ProbePool pool;
    // Items 100, 101 and 102 are lent in that order and go back in the same order, which leaves
    // 102 on top for the next Get.
    std::vector<int> lent = Ids(pool, 3);
    pool.calls.clear();
    pool.RecycleAll();
    EXPECT_EQ(pool.calls, (std::vector<std::string>{"recycle 100", "recycle 101", "recycle 102"}));
    EXPECT_TRUE(pool.Lent().empty());
    EXPECT_EQ(pool.Get()->id, 102);
}

TEST(BasePoolTest, InstantiateMakesIdleItemsThroughTheRecycleHook) {
    ProbePool pool;
    // A count of zero or less makes nothing and runs no hook.
    pool.Instantiate(0);
    pool.Instantiate(-2);
    EXPECT_TRUE(pool.calls.empty());
    // Each item is created and recycled before the next one is created, and the lend hook stays
    // silent until Get.
    pool.Instantiate(3);
    EXPECT_EQ(pool.calls, (std::vector<std::string>{"create 100", "recycle 100", "create 101", "recycle 101",
                                                    "create 102", "recycle 102"}));
    EXPECT_TRUE(pool.Lent().empty());
    pool.calls.clear();
    EXPECT_EQ(Ids(pool, 3), (std::vector<int>{102, 101, 100})) << "reverse order of creation";
    EXPECT_EQ(pool.calls, (std::vector<std::string>{"get 102", "get 101", "get 100"})) << "nothing new is made";
}

TEST(BasePoolTest, AFailingLendHookLeavesTheItemLent) {
    ProbePool pool;
    pool.failOnGet = true;
    // The caller receives no item, yet the pool has it in the lent list: the exception does not
    // undo the lend.
    EXPECT_THROW(pool.Get(), engine::Usage);
    ASSERT_EQ(pool.Lent().size(), 1u);
    EXPECT_EQ(pool.Lent()[0]->id, 100);
}

TEST(BasePoolTest, WithoutACreationHookTheEmptyValueIsLent) {
    BasePool<ItemPtr> pool;
    EXPECT_EQ(pool.Get(), nullptr);
    EXPECT_EQ(pool.LentCount(), 1);
}

// ==== ColletPool ====

TEST(ColletPoolTest, CollectionsComeBackEmpty) {
    ColletPool<std::set<int>, int> pool;
    pool.Instantiate(3);
    EXPECT_EQ(pool.IdleCount(), 3);
    std::shared_ptr<std::set<int>> roles = pool.Get();
    ASSERT_NE(roles, nullptr);
    EXPECT_TRUE(roles->empty());
    // The pool empties the collection itself instead of replacing it, so anyone still holding the
    // pointer after the return sees the contents vanish.
    roles->insert({1, 2});
    pool.Recycle(roles);
    EXPECT_EQ(pool.IdleCount(), 3) << "no new collection was made";
    std::shared_ptr<std::set<int>> again = pool.Get();
    EXPECT_EQ(again, roles);
    EXPECT_TRUE(again->empty());

    ColletPool<std::vector<std::string>, std::string> lists;
    auto list = lists.Get();
    list->push_back("x");
    // Returning everything at once empties the collections as well: the "x" is gone from the next
    // one lent.
    lists.RecycleAll();
    EXPECT_TRUE(lists.Get()->empty());
    EXPECT_THROW(lists.Recycle(nullptr), engine::MissingObject);
}

}  // namespace
