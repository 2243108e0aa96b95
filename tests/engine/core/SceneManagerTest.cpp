/*
 * Tests loading scenes, both at once and spread over frames. The fixture registers a source that
 * looks up the scene's name in a map and runs the function found there to fill the scene.
 * Behaviours and recorders write what happens to them into a shared journal, and the tests compare
 * it with the expected order. The constructor clears the journal, and some tests clear it again
 * just before the step they check, so that setup events do not mix in.
 */
#include "engine/core/SceneManager.h"

#include "tests/engine/core/Journal.h"
#include "tests/support/EngineFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoadOperation.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>

namespace engine::testing {
namespace {

using LineList = std::vector<std::string>;

// Looks for the other object of its scene when it wakes.
class Greeter : public Behaviour {
public:
    // Set by a test to run code from within this component's Update; while it is empty, Update
    // does nothing.
    std::function<void()> onUpdate;

protected:
    // Stage creates Partner after the object that carries this component. Waking as soon as the
    // component is added would therefore note "alone"; "sees Partner" proves that waking waited
    // for the whole scene.
    void Awake() override { Note(SceneObject::Find("Partner") ? "Greeter.Awake sees Partner" : "Greeter.Awake alone"); }
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

// Runs an action when it is destroyed.
class OnDestroyAction : public Behaviour {
public:
    std::function<void()> action;

protected:
    void OnDestroy() override {
        if (action) action();
    }
};

class SceneManagerTest : public EngineFixture {
protected:
    SceneManagerTest() {
        Journal().clear();
        // The map is read at each load, so a test can add scenes after construction, as the one
        // with "Nesting" does.
        Scenes().Source([this](Scene& scene) {
            auto it = scenes_.find(scene.Name());
            // Returning false reports the name as unknown. A source can also fail by throwing, as
            // "Broken" does.
            if (it == scenes_.end()) return false;
            it->second();
            return true;
        });
        scenes_["Home"] = [] {
            AddRecorder(SceneObject::Create("HomeRoot"), "Home");
            SceneObject::Create("HomeRoot2");
        };
        scenes_["Stage"] = [] {
            SceneObject::Create("Stage")->AddComponent<Greeter>();
            SceneObject::Create("Partner");
            Note("source filled Stage");
        };
        // Makes one object before it throws, so that a test can see whether the half-filled scene
        // is thrown away.
        scenes_["Broken"] = [] {
            SceneObject::Create("Half");
            throw std::runtime_error("bad scene file");
        };
    }
    SceneManager& Scenes() { return GetEngine().Scenes(); }

    std::map<std::string, std::function<void()>> scenes_;
};

TEST_F(SceneManagerTest, LoadingDestroysTheSceneButNotWhatIsKept) {
    auto old = SceneObject::Create("Old");
    AddRecorder(old, "Old");
    auto kept = SceneObject::Create("Kept");
    AddRecorder(kept, "Kept");
    auto keptChild = SceneObject::Create("KeptChild", kept->GetTransform());
    Scenes().KeepAcrossLoads(kept);
    StepFrames(1);
    Journal().clear();

    ASSERT_TRUE(Scenes().LoadScene("Stage"));
    // The source runs while the old scene is still alive, which is what lets a failing source
    // leave that scene untouched. Nothing from Kept appears here: the load neither disables nor
    // destroys it.
    EXPECT_EQ(Journal(),
              (LineList{"source filled Stage", "Old.OnDisable", "Old.OnDestroy", "Greeter.Awake sees Partner"}))
        << "the old scene goes first; the new one wakes once the source has filled all of it";
    EXPECT_FALSE(old);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(keptChild);
    EXPECT_EQ(Scenes().ActiveScene().Name(), "Stage");
    // The two roots are Stage and Partner; Kept is counted in the persistent scene instead.
    EXPECT_EQ(Scenes().ActiveScene().RootCount(), 2u);
    // KeptChild is not listed because it is no root. It came along below Kept, as the path lookup
    // further down shows.
    EXPECT_EQ(Scenes().Persistent().RootObjects(), (std::vector<Ref<SceneObject>>{kept}));
    EXPECT_TRUE(SceneObject::Find("Partner"));
    EXPECT_TRUE(SceneObject::Find("Kept/KeptChild"));

    Journal().clear();
    ASSERT_TRUE(Scenes().LoadScene("Home"));
    // Awake and OnEnable run inside LoadScene itself, while Start has to wait for a frame to be
    // stepped.
    EXPECT_EQ(Journal(), (LineList{"Home.Awake", "Home.OnEnable"}));
    EXPECT_FALSE(SceneObject::Find("Partner"));
    StepFrames(1);
    EXPECT_EQ(Lines("Home.Start").size(), 1u);
    EXPECT_EQ(Lines("Kept.Update").size(), 1u);
}

TEST_F(SceneManagerTest, AnUnknownOrFailingSceneUnloadsNothing) {
    auto stays = SceneObject::Create("Stays");
    AddRecorder(stays, "Stays");
    Journal().clear();
    EXPECT_FALSE(Scenes().LoadScene("Nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Nowhere] is unknown"));
    EXPECT_FALSE(Scenes().LoadScene("Broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "bad scene file"));
    EXPECT_TRUE(stays);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(Scenes().ActiveScene().Name(), "Untitled");
    EXPECT_FALSE(SceneObject::Find("Half")) << "what a failing source made is dropped";

    // An unknown scene gives an operation that is already done and failed, not a null one, so the
    // caller can query it at once.
    auto op = Scenes().LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    bool completed = false;
    op->Completed([&] { completed = true; });
    EXPECT_TRUE(completed) << "a done operation calls back at once";
    StepFrames(5);
    EXPECT_TRUE(stays);
}

TEST_F(SceneManagerTest, AnAsynchronousLoadRisesOverFramesAndEndsWithOne) {
    auto old = SceneObject::Create("Old");
    AddRecorder(old, "Old");
    auto op = Scenes().LoadSceneAsync("Stage");
    ASSERT_FALSE(op->IsDone());
    EXPECT_EQ(op->Progress(), 0.0f);
    std::vector<float> progress;
    std::vector<float> seenByCallback;
    op->Completed([&] { seenByCallback.push_back(op->Progress()); });
    bool oldDuringLoad = true;
    // The limit of ten frames keeps a load that never finishes from hanging the test; the
    // assertion after the loop then reports it.
    for (int frame = 0; frame < 10 && !op->IsDone(); ++frame) {
        // Sampled before each step, so the old object must still be alive going into the very
        // frame that completes the load.
        oldDuringLoad = oldDuringLoad && static_cast<bool>(old);
        StepFrames(1);
        progress.push_back(op->Progress());
    }
    ASSERT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_GE(progress.size(), 3u) << "several frames";
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_LT(progress[progress.size() - 2], 1.0f);
    // One entry of 1 means that the callback ran exactly once, and that progress had already
    // reached its end by then.
    EXPECT_EQ(seenByCallback, (std::vector<float>{1.0f}));
    EXPECT_TRUE(oldDuringLoad) << "the old scene runs until the new one takes over";
    EXPECT_FALSE(old);
    EXPECT_EQ(Scenes().ActiveScene().Name(), "Stage");
    EXPECT_EQ(Lines("Old.OnDestroy").size(), 1u);
    EXPECT_EQ(Lines("Greeter.Awake sees Partner").size(), 1u);
}

TEST_F(SceneManagerTest, LoadingFromInsideAnUpdateOfTheOldScene) {
    auto loader = SceneObject::Create("Loader")->AddComponent<Greeter>();
    StepFrames(1);
    bool aliveAfterLoad = true;
    // The load destroys the very component whose Update is running this function. The captured
    // locals stay valid because StepFrames below runs it before the test returns.
    loader->onUpdate = [&] {
        Scenes().LoadScene("Home");
        aliveAfterLoad = static_cast<bool>(loader);
        Note("loader goes on");  // its own memory is kept to the end of the frame
    };
    StepFrames(1);
    EXPECT_FALSE(aliveAfterLoad) << "an unload destroys at once";
    EXPECT_EQ(Lines("loader goes on").size(), 1u);
    EXPECT_EQ(Scenes().ActiveScene().Name(), "Home");
    StepFrames(1);
    EXPECT_EQ(Lines("Home.Start").size(), 1u);
}

TEST_F(SceneManagerTest, ALoadIsRefusedWhileAnotherSceneFillsOrTheOldOneUnloads) {
    // While the source fills Stage, a load of Home from inside it is refused, in both forms.
    bool nested = true;
    // Both flags start at the value that fails the test, so a source that never ran cannot pass
    // for a refusal.
    bool nestedAsyncFailed = false;
    scenes_["Nesting"] = [&] {
        SceneObject::Create("Nesting");
        nested = Scenes().LoadScene("Home");
        // The synchronous form reports the refusal by returning false, the asynchronous one
        // through an operation that is done and failed. Each logs one error, hence the count of
        // two below.
        auto op = Scenes().LoadSceneAsync("Home");
        nestedAsyncFailed = op->IsDone() && op->Failed();
    };
    ASSERT_TRUE(Scenes().LoadScene("Nesting"));
    EXPECT_FALSE(nested);
    EXPECT_TRUE(nestedAsyncFailed) << "refused at once";
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scene: [Home] is not loaded: another load is building a scene"));
    EXPECT_EQ(Scenes().ActiveScene().Name(), "Nesting");
    StepFrames(3);
    EXPECT_EQ(Scenes().ActiveScene().Name(), "Nesting") << "the refused load never arrives";
    EXPECT_TRUE(Lines("source filled Stage").empty());

    // While the old scene unloads, a load from its OnDestroy is refused; the load under way goes on.
    log.Clear();
    bool fromUnload = true;
    Ref<OnDestroyAction> leaving = SceneObject::Create("Leaving")->AddComponent<OnDestroyAction>();
    // Runs in the middle of loading Home, when Leaving is destroyed. The outer load must still
    // return true and end with Home active.
    leaving->action = [&] { fromUnload = Scenes().LoadScene("Stage"); };
    StepFrames(1);  // awoken, so that it hears its destruction
    ASSERT_TRUE(Scenes().LoadScene("Home"));
    EXPECT_FALSE(fromUnload);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scene: [Stage] is not loaded"));
    EXPECT_EQ(Scenes().ActiveScene().Name(), "Home");
    EXPECT_FALSE(SceneObject::Find("Stage"));
}

TEST_F(SceneManagerTest, OnlyRootObjectsAreKeptAcrossLoads) {
    auto root = SceneObject::Create("Root");
    auto child = SceneObject::Create("Child", root->GetTransform());
    // Keeping a child only logs a warning and changes nothing, so the child goes with its scene. A
    // dead handle, by contrast, throws at the end of this test.
    Scenes().KeepAcrossLoads(child);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Child] is not a root object"));
    Scenes().LoadScene("Home");
    EXPECT_FALSE(child);
    EXPECT_THROW(Scenes().KeepAcrossLoads(child), MissingObject);
}

}  // namespace
}  // namespace engine::testing
