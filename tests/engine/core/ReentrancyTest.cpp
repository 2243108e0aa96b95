/*
 * Puts engine calls inside the callbacks and routines the engine is just running: scene loads,
 * destroys, activations and quitting. The fixture gives the scene loader a source that builds
 * small scenes by name, and Hooked runs the function a test has set for each callback. Afterwards
 * the tests check which objects are left, which scene is active and that no callback was lost or
 * ran twice.
 */
#include "tests/engine/core/Journal.h"
#include "tests/support/EngineFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine::testing {
namespace {

// Runs what a test sets at each point of its life.
class Hooked : public Behaviour {
public:
    // Awake runs inside AddComponent, before the caller has a reference to set anything on, so its
    // function has to be left here beforehand. The other functions can be set on the finished
    // behaviour.
    static inline std::function<void(Hooked&)> NextAwake;
    // Takes the function and empties the static, so that it serves one Hooked and not the next one
    // made as well.
    std::function<void(Hooked&)> onAwake = std::exchange(NextAwake, nullptr);
    std::function<void(Hooked&)> onEnable, onDestroy;

protected:
    void Awake() override {
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override {
        if (onEnable) onEnable(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};

class ReentrancyTest : public EngineFixture {
protected:
    ReentrancyTest() {
        Journal().clear();
        // Fills a scene according to its name; returning false, as for "Unknown", makes LoadScene
        // fail.
        GetEngine().Scenes().Source([](Scene& scene) {
            if (scene.Name() == "Next") AddRecorder(SceneObject::Create("NextRoot"), "Next");
            if (scene.Name() == "Eager") {
                // Asks for "Next" while "Eager" is still being built.
                Hooked::NextAwake = [](Hooked&) { Engine::Current().Scenes().LoadScene("Next"); };
                SceneObject::Create("EagerRoot")->AddComponent<Hooked>();
            }
            return scene.Name() != "Unknown";
        });
    }
};

TEST_F(ReentrancyTest, ARoutineThatUnloadsItsOwnSceneRunsItsStepToTheEnd) {
    auto owner = SceneObject::Create("Owner")->AddComponent<Hooked>();
    // The owner is passed as a parameter and not captured: captures live in the lambda object, a
    // temporary gone after this statement, while parameters are copied into the routine's frame.
    owner->StartCoroutine([](Hooked* self) -> Coroutine {
        co_await NextFrame();
        // This destroys the routine's owner in the middle of its step. The step runs on to the
        // next wait and is never resumed from there.
        Engine::Current().Scenes().LoadScene("Next");
        Note(self->IsDestroyed() ? "owner destroyed, step goes on" : "owner alive");
        co_await NextFrame();
        Note("never");
    }(owner.Get()));
    StepFrames(3);
    EXPECT_EQ(Lines("owner"), (std::vector<std::string>{"owner destroyed, step goes on"}));
    EXPECT_TRUE(Lines("never").empty());
    EXPECT_EQ(GetEngine().Coroutines().Count(), 0u);
    EXPECT_EQ(GetEngine().Scenes().ActiveScene().Name(), "Next");
}

TEST_F(ReentrancyTest, AWakingBehaviourMayLoadTheNextSceneAtOnce) {
    ASSERT_TRUE(GetEngine().Scenes().LoadScene("Eager"));
    // Both loads are finished when the outer call returns, and the inner one has already taken
    // EagerRoot away.
    EXPECT_EQ(GetEngine().Scenes().ActiveScene().Name(), "Next");
    EXPECT_FALSE(SceneObject::Find("EagerRoot"));
    StepFrames(1);
    EXPECT_EQ(Lines("Next.Start").size(), 1u);
}

TEST_F(ReentrancyTest, DestroyCallbacksMayDestroyAndMakeObjects) {
    auto first = SceneObject::Create("First")->AddComponent<Hooked>();
    auto second = SceneObject::Create("Second");
    // This runs while the frame's destroys are being carried out. An object marked now waits for
    // the next frame's end, so second outlives this frame by one.
    first->onDestroy = [&](Hooked&) {
        Destroy(second);  // at the next frame's end
        SceneObject::Create("MadeWhileDying");
    };
    Destroy(first->Owner());
    StepFrames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_TRUE(SceneObject::Find("MadeWhileDying"));
    StepFrames(1);
    EXPECT_FALSE(second);
}

TEST_F(ReentrancyTest, ALoadFromAnOnDestroyReplacesTheScene) {
    auto dying = SceneObject::Create("Dying");
    auto child = SceneObject::Create("Child", dying->GetTransform());
    auto hooked = child->AddComponent<Hooked>();
    AddRecorder(dying, "Dying");
    // Nobody destroys Bystander directly; its OnDestroy can come only from the scene load.
    AddRecorder(SceneObject::Create("Bystander"), "Bystander");
    hooked->onDestroy = [&](Hooked&) { EXPECT_TRUE(GetEngine().Scenes().LoadScene("Next")); };
    Destroy(dying);
    StepFrames(1);
    EXPECT_FALSE(dying);
    EXPECT_FALSE(child);
    EXPECT_EQ(GetEngine().Scenes().ActiveScene().Name(), "Next");
    EXPECT_EQ(Lines("Bystander.OnDestroy").size(), 1u);
    EXPECT_EQ(Lines("Dying.OnDestroy").size(), 1u) << "the destruction under way still runs its callbacks";
    EXPECT_EQ(Lines("Next.Awake").size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(ReentrancyTest, ALoadFromTheOnDestroyOfAChildTakesItsParentToo) {
    auto root = SceneObject::Create("Root");
    AddRecorder(root, "Root");
    auto child = SceneObject::Create("Child", root->GetTransform());
    auto hooked = child->AddComponent<Hooked>();
    AddRecorder(child, "Child");
    hooked->onDestroy = [&](Hooked&) { GetEngine().Scenes().LoadScene("Next"); };
    // Only the child is marked, so Root can go only through the load that the child's callback
    // makes. The counts of 1 show that the unload neither skips nor repeats the destruction
    // already under way.
    Destroy(child);
    StepFrames(1);
    EXPECT_FALSE(root);
    EXPECT_FALSE(child);
    EXPECT_EQ(Lines("Root.OnDestroy").size(), 1u);
    EXPECT_EQ(Lines("Child.OnDestroy").size(), 1u);
    EXPECT_EQ(GetEngine().Scenes().ActiveScene().Name(), "Next");
}

TEST_F(ReentrancyTest, WhatAnUnloadsCallbacksMakeGoesDownWithTheOldScene) {
    auto third = SceneObject::Create("Third")->AddComponent<Hooked>();
    // Makes an object in the scene that is being taken down; it must not slip into the new one,
    // and a warning names the scene.
    third->onDestroy = [](Hooked&) { SceneObject::Create("Straggler"); };
    EXPECT_FALSE(GetEngine().Scenes().LoadScene("Unknown"));
    ASSERT_TRUE(GetEngine().Scenes().LoadScene("Next"));
    EXPECT_FALSE(SceneObject::Find("Straggler"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "made while [Untitled] was unloading"));
}

TEST_F(ReentrancyTest, AnOnEnableThatDeactivatesItsParentLeavesAConsistentState) {
    auto parent = SceneObject::Create("Parent");
    // Inactive from the start, so that the child's OnEnable waits until its function has been set
    // below.
    parent->SetActive(false);
    auto child = SceneObject::Create("Child", parent->GetTransform());
    auto hooked = child->AddComponent<Hooked>();
    auto sibling = SceneObject::Create("Sibling", parent->GetTransform());
    auto recorder = AddRecorder(sibling, "Sibling");
    hooked->onEnable = [&](Hooked&) { parent->SetActive(false); };
    // The child's OnEnable switches the parent off again inside this call. The inner call has the
    // last word: everything must end up inactive, the sibling too, whether or not its turn had
    // come.
    parent->SetActive(true);
    EXPECT_FALSE(parent->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_FALSE(hooked->IsActiveAndEnabled());
    EXPECT_FALSE(recorder->IsActiveAndEnabled());
    StepFrames(2);
    EXPECT_TRUE(Lines("Sibling.Update").empty());
}

TEST_F(ReentrancyTest, QuitFromARoutineStartedOutsideAFrame) {
    auto owner = SceneObject::Create("Owner")->AddComponent<Hooked>();
    // A routine runs its first step inside StartCoroutine. With no frame under way Quit shuts the
    // engine down at once, so the owner is gone before that call returns, and the wait reached
    // afterwards must leave no routine behind.
    owner->StartCoroutine([]() -> Coroutine {
        Engine::Current().Quit();
        co_await NextFrame();
    }());
    EXPECT_TRUE(GetEngine().IsShutDown());
    EXPECT_FALSE(owner);
    EXPECT_EQ(GetEngine().Coroutines().Count(), 0u);
}

}  // namespace
}  // namespace engine::testing
