/*
 * Checks the singletons that live as components on one shared "ddol" object, and DDOL, the plain
 * singleton that owns that object. The fixture supplies an engine and a scene source, Load swaps
 * the current scene, and StepFrames lets pending destruction finish before a test looks at its
 * references again. Instances are static per type while the fixture's engine is not, so most tests
 * that need a component singleton declare a type of their own.
 */
#include "framework/core/util/SingletonMono.h"

#include "tests/support/EngineFixture.h"
#include "framework/core/util/SingletonDDOL.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/math/Vector3.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

class SingletonMonoTest : public engine::testing::EngineFixture {
protected:
    // Runs before each test body, so the first DDOL access in a test builds its object in the
    // current engine.
    SingletonMonoTest() {
        // DDOL is a plain singleton and outlives the engine of an earlier test.
        if (DDOL::HasInstance()) DDOL::Instance().Dispose();
        // The source fills a scene when it is loaded. It reads placeDdol through this at that
        // moment, so a test has to set the flag before calling Load.
        GetEngine().Scenes().Source([this](engine::Scene&) {
            if (placeDdol) SceneObject::Create("ddol");
            return true;
        });
    }
    // Compares scene addresses: an object counts as persistent when its scene is the manager's
    // persistent one, whatever its name.
    bool InPersistentSet(const Ref<SceneObject>& o) { return &o->GetScene() == &GetEngine().Scenes().Persistent(); }
    // Replaces the loaded scene, as the game's scene changes do.
    void Load(const char* name) { ASSERT_TRUE(GetEngine().Scenes().LoadScene(name)); }

    bool placeDdol = false;
};

class Service : public SingletonMono<Service> {
public:
    int inits = 0;

protected:
    void OnInit() override { ++inits; }
};

TEST_F(SingletonMonoTest, DdolMakesItsObjectAndKeepsItAcrossLoads) {
    // This first access is what creates the object. The Ref is held across the load because it
    // turns false once its object is destroyed.
    Ref<SceneObject> go = DDOL::Instance().go;
    ASSERT_TRUE(go);
    EXPECT_EQ(go->Name(), "ddol");
    EXPECT_TRUE(InPersistentSet(go));
    EXPECT_EQ(DDOL::Instance().root, Ref<engine::Transform>(go->GetTransform()));
    Load("Next");
    StepFrames(1);
    EXPECT_TRUE(go);
}

TEST_F(SingletonMonoTest, DdolTakesOverAnObjectNamedDdolOfTheFirstScene) {
    placeDdol = true;
    Load("First");
    Ref<SceneObject> placed = SceneObject::Find("ddol");
    ASSERT_TRUE(placed);
    EXPECT_EQ(DDOL::Instance().go, placed);
    Load("Second");  // places another "ddol", which stays an ordinary object of that scene
    StepFrames(1);
    EXPECT_TRUE(placed);
    EXPECT_TRUE(InPersistentSet(placed));
}

TEST_F(SingletonMonoTest, SetDdolKeepsObjectsThroughALoadInPlace) {
    // Moves the root off the origin so that world and local positions differ; at the origin the
    // checks below could not tell a kept world position from a kept local one.
    DDOL::Instance().root->Position(Vector3(10, 0, 0));
    auto byObject = SceneObject::Create("byObject");
    auto byTransform = SceneObject::Create("byTransform");
    auto byComponent = SceneObject::Create("byComponent");
    byObject->GetTransform().Position(Vector3(1, 2, 3));
    DDOL::Instance().SetDDOL(byObject);
    DDOL::Instance().SetDDOL(Ref<engine::Transform>(byTransform->GetTransform()));
    // SetDDOL accepts an object, a transform or any component. The explicit Ref type picks the
    // overload, and a transform passed as a Component must still move its owner.
    DDOL::Instance().SetDDOL(Ref<engine::Component>(byComponent->GetTransform()));
    Load("Next");
    StepFrames(1);
    for (const auto& o : {byObject, byTransform, byComponent}) {
        ASSERT_TRUE(o);
        EXPECT_EQ(o->GetTransform().Parent(), DDOL::Instance().root);
    }
    EXPECT_EQ(byObject->GetTransform().Position(), Vector3(1, 2, 3));
    // World x 1 under a root at x 10 gives local x 1 - 10 = -9; y and z are unchanged.
    EXPECT_EQ(byObject->GetTransform().LocalPosition(), Vector3(-9, 2, 3));
    EXPECT_THROW(DDOL::Instance().SetDDOL(Ref<SceneObject>()), engine::MissingObject);
}

TEST_F(SingletonMonoTest, FirstAccessAddsTheComponentToDdol) {
    EXPECT_FALSE(Service::HasInstance());
    Service& a = Service::Instance();
    Service& b = Service::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.inits, 1);
    EXPECT_TRUE(Service::HasInstance());
    // The component's owner is the very object DDOL holds, not a second one with the same name.
    EXPECT_EQ(&a.Owner(), DDOL::Instance().go.Get());
    Load("Next");
    StepFrames(1);
    EXPECT_TRUE(Service::HasInstance()) << "lives on the persistent object";
    EXPECT_EQ(&Service::Instance(), &a);
}

class Placed : public SingletonMono<Placed> {
public:
    int inits = 0;

protected:
    void OnInit() override { ++inits; }
};

TEST_F(SingletonMonoTest, ComponentAlreadyOnDdolBecomesTheInstance) {
    Ref<Placed> existing = DDOL::Instance().go->AddComponent<Placed>();
    // Adding the component by hand does not register it. The first Instance() call finds it on the
    // shared object, adopts it and runs OnInit once.
    EXPECT_FALSE(Placed::HasInstance());
    EXPECT_EQ(&Placed::Instance(), existing.Get());
    EXPECT_EQ(existing->inits, 1);
}

class Replaced : public SingletonMono<Replaced> {
public:
    int inits = 0;

protected:
    void OnInit() override { ++inits; }
};

TEST_F(SingletonMonoTest, DisposeDestroysTheComponentAndTheNextAccessAddsANewOne) {
    // Held as a Ref and not as a plain reference, so that the test can still ask whether the
    // component exists after the frame has destroyed it.
    Ref<Replaced> old(&Replaced::Instance());
    old->Dispose();
    EXPECT_FALSE(Replaced::HasInstance());
    // Within the same frame the old component is still there, being destroyed: it is not taken up again.
    Ref<Replaced> fresh(&Replaced::Instance());
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->inits, 1);
    StepFrames(1);
    EXPECT_FALSE(old);
    EXPECT_TRUE(fresh);
    EXPECT_TRUE(DDOL::Instance().go) << "the shared object stays";
}

class OnFreshEngine : public SingletonMono<OnFreshEngine> {};

TEST_F(SingletonMonoTest, DdolWhoseObjectWentIsMadeAgain) {
    Ref<SceneObject> first = DDOL::Instance().go;
    // Destruction completes with the frame step, hence StepFrames before the Ref is expected to be
    // false.
    engine::Destroy(first);
    StepFrames(1);
    ASSERT_FALSE(first);
    // DDOL itself was never disposed here; only its object is gone. Asking for a component
    // singleton must notice that and make a new "ddol" to attach to.
    OnFreshEngine& s = OnFreshEngine::Instance();
    EXPECT_TRUE(DDOL::Instance().go);
    EXPECT_EQ(&s.Owner(), DDOL::Instance().go.Get());
    EXPECT_EQ(DDOL::Instance().go->Name(), "ddol");
}

class FailingMonoInit : public SingletonMono<FailingMonoInit> {
protected:
    void OnInit() override { throw std::runtime_error("init failed"); }
};

TEST_F(SingletonMonoTest, FailingOnInitReachesTheCallerAndTheComponentIsStored) {
    // The component is stored before OnInit runs, so the exception passes through Instance() but
    // leaves HasInstance() true.
    EXPECT_THROW(FailingMonoInit::Instance(), std::runtime_error);
    EXPECT_TRUE(FailingMonoInit::HasInstance());
}

}  // namespace
