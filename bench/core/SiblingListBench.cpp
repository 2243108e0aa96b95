// Cost of long sibling lists: many roots made, started and destroyed, and many children moved between parents.
#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

class Starter : public Behaviour {
public:
    int started = 0;

protected:
    void Start() override { ++started; }
};

// count roots with a behaviour each: made, started in one frame, then destroyed in creation order.
void BM_RootsStartedAndDestroyed(benchmark::State& state) {
    LogCapture log;
    const int count = int(state.range(0));
    for (auto _ : state) {
        Engine engine;
        std::vector<Ref<SceneObject>> roots;
        roots.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            roots.push_back(SceneObject::Create("Root"));
            roots.back()->AddComponent<Starter>();
        }
        engine.Step(1.0 / 60.0);
        for (const Ref<SceneObject>& root : roots) Destroy(root);
        engine.Step(1.0 / 60.0);
        benchmark::DoNotOptimize(engine.Scenes().ActiveScene().RootCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// count children moved one by one from one parent to another, first to last.
void BM_ChildrenMovedToAnotherParent(benchmark::State& state) {
    LogCapture log;
    const int count = int(state.range(0));
    for (auto _ : state) {
        Engine engine;
        Ref<SceneObject> from = SceneObject::Create("From");
        Ref<SceneObject> to = SceneObject::Create("To");
        std::vector<Ref<SceneObject>> children;
        children.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i)
            children.push_back(SceneObject::Create("Child", Ref<Transform>(from->GetTransform())));
        for (const Ref<SceneObject>& child : children)
            child->GetTransform().SetParent(Ref<Transform>(to->GetTransform()));
        benchmark::DoNotOptimize(to->GetTransform().ChildCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_RootsStartedAndDestroyed)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChildrenMovedToAnotherParent)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
