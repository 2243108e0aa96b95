// Cost of lending and returning pooled items, 1,000 per iteration, by pool kind and pattern.
#include "framework/core/pool/BasePool.h"
#include "framework/core/pool/ColletPool.h"
#include "framework/core/pool/SceneObjectPool.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kPairs = 1'000;

struct Item {
    int hp = 0;
};

class ItemPool : public BasePool<std::shared_ptr<Item>> {
protected:
    std::shared_ptr<Item> OnCreate() override { return std::make_shared<Item>(); }
};

// One item out and straight back, as a caller that borrows for one step does: both searches see one entry.
void BM_BasePoolGetRecyclePairs(benchmark::State& state) {
    ItemPool pool;
    pool.Instantiate(1);
    for (auto _ : state) {
        for (int i = 0; i < kPairs; ++i) {
            std::shared_ptr<Item> item = pool.Get();
            item->hp = i;
            pool.Recycle(item);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPairs);
}
BENCHMARK(BM_BasePoolGetRecyclePairs);

// A list refilled: 1,000 items lent, then returned one by one in lending order. Recycle searches the idle stack
// and the lent list linearly, so this is the pools' quadratic case.
void BM_BasePoolLend1000ThenReturnEach(benchmark::State& state) {
    ItemPool pool;
    pool.Instantiate(kPairs);
    std::vector<std::shared_ptr<Item>> lent;
    lent.reserve(kPairs);
    for (auto _ : state) {
        for (int i = 0; i < kPairs; ++i) lent.push_back(pool.Get());
        for (const auto& item : lent) pool.Recycle(item);
        lent.clear();
    }
    state.SetItemsProcessed(state.iterations() * kPairs);
}
BENCHMARK(BM_BasePoolLend1000ThenReturnEach);

// The same list taken back with one RecycleAll.
void BM_BasePoolLend1000ThenRecycleAll(benchmark::State& state) {
    ItemPool pool;
    pool.Instantiate(kPairs);
    for (auto _ : state) {
        for (int i = 0; i < kPairs; ++i) benchmark::DoNotOptimize(pool.Get());
        pool.RecycleAll();
    }
    state.SetItemsProcessed(state.iterations() * kPairs);
}
BENCHMARK(BM_BasePoolLend1000ThenRecycleAll);

// Pooled role sets, filled and emptied on their way back, as the stage's trigger areas use them.
void BM_ColletPoolGetFillRecyclePairs(benchmark::State& state) {
    ColletPool<std::vector<int>, int> pool;
    pool.Instantiate(1);
    for (auto _ : state) {
        for (int i = 0; i < kPairs; ++i) {
            auto roles = pool.Get();
            roles->push_back(i);
            roles->push_back(i + 1);
            pool.Recycle(roles);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPairs);
}
BENCHMARK(BM_ColletPoolGetFillRecyclePairs);

// Pooled scene objects: each lend switches the object on, each return switches it off and parks it under the
// root again. The clone is made once, in advance.
void BM_SceneObjectPoolGetRecyclePairs(benchmark::State& state) {
    engine::Engine engine;
    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("Root");
    engine::Ref<engine::SceneObject> pfb = engine::SceneObject::Create("Shot", root->GetTransform());
    SceneObjectPool pool(1, pfb, root->GetTransform());
    for (auto _ : state) {
        for (int i = 0; i < kPairs; ++i) {
            engine::Ref<engine::SceneObject> shot = pool.Get();
            pool.Recycle(shot);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPairs);
}
BENCHMARK(BM_SceneObjectPoolGetRecyclePairs);

}  // namespace
