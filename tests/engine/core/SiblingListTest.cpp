/*
 * Checks that children and scene roots keep their order when siblings are taken out, moved or
 * destroyed, and that doing so for a hundred thousand roots stays linear in time. The order tests
 * compare names and indexes after mixed operations. The timing tests measure the CPU time of the
 * thread for starting the roots, for ending them in several orders and for shutting down an engine
 * that still holds them. Builds too slow for a useful bound still run the same steps.
 */
#include "engine/core/SiblingList.h"

#include "tests/support/EngineFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

class Counted : public Behaviour {
public:
    // Shared by all instances, so the timing test sets it back to zero before each round.
    static inline int started = 0;

protected:
    void Start() override { ++started; }
};

class SiblingListTest : public EngineFixture {
protected:
    // Reads the children by index, so it checks ChildCount and Child together with the order.
    static std::vector<std::string> Names(const Transform& parent) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) names.push_back(parent.Child(i)->Owner().Name());
        return names;
    }
    static std::vector<std::string> RootNames(const Scene& scene) {
        std::vector<std::string> names;
        for (const Ref<SceneObject>& root : scene.RootObjects()) names.push_back(root->Name());
        return names;
    }
};

TEST_F(SiblingListTest, TakingSiblingsKeepsTheOrderOfTheRestWhateverComesBetween) {
    Ref<SceneObject> from = SceneObject::Create("From");
    Ref<SceneObject> to = SceneObject::Create("To");
    Transform& source = from->GetTransform();
    std::vector<Ref<SceneObject>> children;
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G"})
        children.push_back(SceneObject::Create(name, Ref<Transform>(source)));

    // Several taken in a row, then read; the last one and the first ones too.
    children[1]->GetTransform().SetParent(Ref<Transform>(to->GetTransform()));  // B
    children[3]->GetTransform().SetParent(Ref<Transform>(to->GetTransform()));  // D
    children[6]->GetTransform().SetParent(Ref<Transform>(to->GetTransform()));  // G, the last
    // Seven children less B, D and G leave four. E had index 4 and moves down to 2, because B and
    // D before it are gone.
    EXPECT_EQ(source.ChildCount(), 4u);
    EXPECT_EQ(Names(source), (std::vector<std::string>{"A", "C", "E", "F"}));
    EXPECT_EQ(children[4]->GetTransform().GetSiblingIndex(), 2u);  // E
    EXPECT_EQ(Names(to->GetTransform()), (std::vector<std::string>{"B", "D", "G"}));

    // A move between takes, and a take of the object just moved.
    children[0]->GetTransform().SetParent(Ref<Transform>(to->GetTransform()));  // A
    // Of the remaining C, E and F, the last moves to the front, giving F, C, E. Taking F away next
    // leaves C, E, and moving C past the end gives E, C.
    children[5]->GetTransform().SetAsFirstSibling();                            // F
    EXPECT_EQ(Names(source), (std::vector<std::string>{"F", "C", "E"}));
    children[5]->GetTransform().SetParent(Ref<Transform>(to->GetTransform()));
    children[2]->GetTransform().SetSiblingIndex(5);  // C, past the end: last
    EXPECT_EQ(Names(source), (std::vector<std::string>{"E", "C"}));
    EXPECT_EQ(Names(to->GetTransform()), (std::vector<std::string>{"B", "D", "G", "A", "F"}));
    EXPECT_EQ(children[2]->GetTransform().GetSiblingIndex(), 1u);
    EXPECT_EQ(source.Find("E"), Ref<Transform>(children[4]->GetTransform()));
}

TEST_F(SiblingListTest, RootsDestroyedInAnyOrderLeaveTheOthersInOrder) {
    std::vector<Ref<SceneObject>> roots;
    for (int i = 0; i < 10; ++i) roots.push_back(SceneObject::Create("R" + std::to_string(i)));
    // The order is mixed on purpose: first, last, neighbours and one in the middle all go within a
    // single frame.
    for (int i : {0, 2, 3, 9, 5}) Destroy(roots[std::size_t(i)]);
    StepFrames(1);
    const Scene& scene = GetEngine().Scenes().ActiveScene();
    EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"R1", "R4", "R6", "R7", "R8"}));
    // R1, R4 and R6 are left before R7, so its index is 3. The five roots left take the indexes 0
    // to 4, which puts a new one at 5.
    EXPECT_EQ(roots[7]->GetTransform().GetSiblingIndex(), 3u);
    Ref<SceneObject> late = SceneObject::Create("Late");
    EXPECT_EQ(late->GetTransform().GetSiblingIndex(), 5u);
    EXPECT_EQ(scene.RootAt(5), late);
}

// CPU seconds this thread has used: unlike the wall clock, other work on the machine does not inflate it.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Joins whole seconds and nanoseconds: 2 s and 500000000 ns give 2.5.
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

TEST_F(SiblingListTest, AHundredThousandRootsStartAndGoInLinearTime) {
    // NOTE: the bounds hold in optimised builds without sanitizers, where the linear cost is about a tenth of a
    // second for starting (see bench/core/SiblingListBench.cpp) and a quadratic list took several seconds; debug
    // and sanitizer builds are too slow for a bound that means something, and check the outcome only.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    constexpr double kStartSeconds = 0.5, kEndSeconds = 0.5;
#else
    // A bound no run reaches, so that the comparisons below always pass and only the outcome
    // counts.
    constexpr double kStartSeconds = 1e9, kEndSeconds = 1e9;
#endif
    constexpr int kRoots = 100000;
    struct Way {
        const char* name;
        // Has to end all the roots it is given, either through the handles or by unloading their
        // scene.
        std::function<void(std::vector<Ref<SceneObject>>& roots)> end;
    };
    const Way ways[] = {
        {"each destroyed, first to last",
         [](auto& roots) {
             for (const Ref<SceneObject>& root : roots) Destroy(root);
         }},
        {"each destroyed, last to first",
         [](auto& roots) {
             for (auto it = roots.rbegin(); it != roots.rend(); ++it) Destroy(*it);
         }},
        {"each destroyed, from the middle out",
         [](auto& roots) {
             // Works outwards in pairs: for 100000 roots it starts with 50000 and 49999 and ends
             // with 99999 and 0. This needs an even count; with five roots the last one would be
             // missed.
             for (std::size_t i = 0; i < roots.size() / 2; ++i) {
                 Destroy(roots[roots.size() / 2 + i]);
                 Destroy(roots[roots.size() / 2 - 1 - i]);
             }
         }},
        {"the scene unloaded", [this](auto&) { ASSERT_TRUE(GetEngine().Scenes().LoadScene("Empty")); }},
    };
    // Accepts any name and creates nothing, so loading "Empty" replaces the scene with one that
    // has no roots.
    GetEngine().Scenes().Source([](Scene&) { return true; });
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Counted::started = 0;
        std::vector<Ref<SceneObject>> roots;
        // Reserved before the clock is read, so that growing the vector does not count towards the
        // time for starting.
        roots.reserve(kRoots);
        double begin = ThreadSeconds();
        for (int i = 0; i < kRoots; ++i) {
            roots.push_back(SceneObject::Create("Root"));
            roots.back()->AddComponent<Counted>();
        }
        // Start runs in this step, so the measured time covers creating the roots as well as
        // starting them.
        StepFrames(1);
        const double started = ThreadSeconds() - begin;
        EXPECT_EQ(Counted::started, kRoots);
        EXPECT_LT(started, kStartSeconds);
        begin = ThreadSeconds();
        way.end(roots);
        // Destroy only takes effect at the end of the frame, so the step belongs to the measured
        // time.
        StepFrames(1);
        const double ended = ThreadSeconds() - begin;
        EXPECT_EQ(GetEngine().Scenes().ActiveScene().RootCount(), 0u);
        for (const Ref<SceneObject>& root : roots) EXPECT_FALSE(root) << "a root outlived its end";
        EXPECT_LT(ended, kEndSeconds);
    }
}

TEST(SiblingListShutdownTest, AnEngineWithAHundredThousandRootsShutsDownInLinearTime) {
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    constexpr double kSeconds = 0.5;
#else
    constexpr double kSeconds = 1e9;
#endif
    ClockScope clockScope(std::make_shared<FixedClock>());
    // This test builds its own engine instead of using the fixture, because it has to time the
    // engine's destruction.
    auto engine = std::make_unique<Engine>(EngineOptions{.prefs = {.file = {}, .inMemory = true}});
    for (int i = 0; i < 100000; ++i) SceneObject::Create("Root")->AddComponent<Counted>();
    // One frame is stepped first, so that shutdown meets components that have been through a frame
    // and not just been added.
    engine->Step(engine->FrameStep());
    const double begin = ThreadSeconds();
    // All the roots are still alive here; only their removal along with the engine is timed.
    engine.reset();
    EXPECT_LT(ThreadSeconds() - begin, kSeconds);
}

}  // namespace
}  // namespace engine::testing
