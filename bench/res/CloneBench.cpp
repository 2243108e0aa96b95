// Cost of cloning a 50-object template (Instantiate), and of building that template from its JSON.
#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/Instantiate.h"
#include "engine/res/TemplateReader.h"

#include <benchmark/benchmark.h>
#include <boost/describe.hpp>
#include <boost/json.hpp>

#include <string>
#include <vector>

namespace {

using namespace engine;

// A small component with a handle into its own tree, so that every clone remaps one handle per object.
class Follower : public Component {
public:
    float gap = 1.5f;
    Ref<Transform> leader;
    // Boost.Describe lists these two members under their own spelling, and the JSON in
    // FiftyObjects uses the same "gap" and "leader" as field keys, so a rename has to be made in
    // both places.
    BOOST_DESCRIBE_CLASS(Follower, (Component), (gap, leader), (), ())
};

// Root -> 7 groups -> 6 items each: 50 objects, each with a Transform and a Follower. A group follows the root,
// an item its group.
boost::json::value FiftyObjects() {
    // Builds the one-element component list for an object; the argument becomes the path of its
    // leader handle, such as "Group3" for each of the six items under that group.
    auto follower = [](std::string_view leader) {
        return boost::json::array{boost::json::object{
            {"type", "Bench.Follower"},
            {"fields",
             boost::json::object{{"gap", 2.0},
                                 {"leader", boost::json::object{{"path", leader}, {"type", "Engine.Transform"}}}}}}};
    };
    boost::json::array groups;
    for (int g = 0; g < 7; ++g) {
        std::string group = "Group" + std::to_string(g);
        boost::json::array items;
        for (int i = 0; i < 6; ++i)
            items.push_back(boost::json::object{{"name", "Item" + std::to_string(i)}, {"components", follower(group)}});
        // The initializer list copies items as it stands here, so the inner loop has to have
        // filled it first.
        groups.push_back(boost::json::object{{"name", group}, {"components", follower("")}, {"children", items}});
    }
    return boost::json::object{{"components", follower("")}, {"children", groups}};
}

// Times Instantiate alone on one prefab built before the loop; clones pile up to 32 and are then
// destroyed with the timer paused.
void CloneTemplate50(benchmark::State& state) {
    LogCapture log;
    Engine engine;
    // The name has to equal the "type" string in the JSON, and is registered before the template
    // that uses it is read.
    ClassRegistry::Global().Add<Follower>("Bench.Follower");
    Ref<SceneObject> prefab = TemplateReader::ReadTemplate("Bench/Fifty", FiftyObjects(), "Fifty");
    if (!prefab) {
        state.SkipWithError("the template did not build");
        return;
    }
    std::vector<Ref<SceneObject>> clones;
    // Room for a full batch up front keeps push_back from reallocating inside the timed part.
    clones.reserve(32);
    for (auto _ : state) {
        clones.push_back(Instantiate(prefab));
        if (clones.size() == 32) {
            state.PauseTiming();
            for (const auto& clone : clones) Destroy(clone);
            clones.clear();
            engine.Step(1.0 / 60.0);
            state.ResumeTiming();
        }
    }
    // Each iteration clones 1 + 7 + 7 * 6 = 50 objects, so the factor has to follow the loop
    // bounds in FiftyObjects.
    state.counters["objects/s"] = benchmark::Counter(50.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(CloneTemplate50)->Unit(benchmark::kMicrosecond);

void BuildTemplate50(benchmark::State& state) {
    LogCapture log;
    Engine engine;
    ClassRegistry::Global().Add<Follower>("Bench.Follower");
    // Made once outside the loop, so the timing covers ReadTemplate and not the making of the
    // JSON.
    const boost::json::value json = FiftyObjects();
    std::vector<Ref<SceneObject>> built;
    built.reserve(32);
    for (auto _ : state) {
        built.push_back(TemplateReader::ReadTemplate("Bench/Fifty", json, "Fifty"));
        if (built.size() == 32) {
            state.PauseTiming();
            for (const auto& root : built) Destroy(root);
            built.clear();
            engine.Step(1.0 / 60.0);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BuildTemplate50)->Unit(benchmark::kMicrosecond);

}  // namespace
