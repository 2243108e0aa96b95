/*
 * Checks the handle type Ref: when it reads as empty, alive or dead, how it compares, hashes and
 * converts, and when it turns false. The first tests use bare objects on the stack or in a local
 * buffer, whose life ends through EndLife or the destructor, so they need no engine. The last test
 * runs inside the engine fixture, where Destroy takes effect only as the frame ends.
 */
#include "engine/core/Ref.h"

#include "tests/support/EngineFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <new>
#include <unordered_set>

namespace engine::testing {
namespace {

// Plain Objects outside any scene, ended by hand.
struct Thing : Object {
    int value = 0;
    void Kill() { EndLife(); }
};
struct Other : Object {};

class Marker : public Behaviour {};
class SubMarker : public Marker {};

TEST(Ref, EmptyAndDeadHandlesReadNoneAndThrowNamingTheType) {
    Ref<Thing> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.Get(), nullptr);

    Thing thing;
    Ref<Thing> ref = thing;
    ASSERT_TRUE(ref);
    ref->value = 3;
    EXPECT_EQ(thing.value, 3);
    thing.Kill();
    EXPECT_FALSE(ref);
    // Dead and empty both read false and give nullptr; only Empty tells them apart.
    EXPECT_FALSE(ref.Empty());
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(ref.Target(), nullptr);
    for (const Ref<Thing>* handle : {&empty, &ref}) {
        try {
            (*handle)->value = 1;
            ADD_FAILURE() << "no throw";
        } catch (const MissingObject& e) {
            EXPECT_NE(std::string(e.what()).find("Thing"), std::string::npos) << e.what();
        }
        EXPECT_THROW(**handle, MissingObject);
    }
}

TEST(Ref, ADeadHandleDiffersFromANewObjectAtTheSameAddress) {
    alignas(Thing) unsigned char storage[sizeof(Thing)];
    Thing* first = new (storage) Thing;
    Ref<Thing> old(first);
    Ref<Thing> oldCopy = old;
    // The test ends this life through the destructor alone, then builds a second Thing in the same
    // bytes. A handle that compared addresses only would now take the second object for the first.
    first->~Thing();
    Thing* second = new (storage) Thing;
    Ref<Thing> fresh(second);
    ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));
    EXPECT_FALSE(old);
    EXPECT_TRUE(fresh);
    EXPECT_NE(old, fresh);
    EXPECT_EQ(old, oldCopy) << "copies of one dead handle stay equal";
    EXPECT_NE(old, Ref<Thing>()) << "dead is not empty";
    second->~Thing();
    EXPECT_NE(old, fresh) << "two dead handles to successive objects at one address stay apart";
}

TEST(Ref, HashesAndConvertsAcrossTheHierarchy) {
    Thing a, b;
    // Three handles go in but a is there twice, so two entries stay: equal handles must also hash
    // alike.
    std::unordered_set<Ref<Thing>> set{Ref<Thing>(a), Ref<Thing>(b), Ref<Thing>(a)};
    EXPECT_EQ(set.size(), 2u);
    a.Kill();
    // The stored handle died with a; the hash stays, so a dead handle still finds it and can erase it.
    EXPECT_EQ(set.count(Ref<Thing>(&a)), 1u);
    EXPECT_EQ(set.erase(Ref<Thing>(&a)), 1u);
    EXPECT_EQ(set.size(), 1u);

    Ref<Object> asObject = Ref<Thing>(b);
    EXPECT_EQ(asObject.Get(), static_cast<Object*>(&b));
    EXPECT_EQ(RefCast<Thing>(asObject), Ref<Thing>(b));
    EXPECT_FALSE(RefCast<Other>(asObject)) << "not an Other: none";
    EXPECT_FALSE(RefCast<Thing>(Ref<Object>()));
}

TEST(Ref, RetargetChecksTheType) {
    Thing thing;
    Other other;
    Ref<Thing> ref;
    // Through RefBase the static type is gone, so Retarget has to check the object at run time.
    // Null passes that check and empties the handle.
    RefBase& untyped = ref;
    EXPECT_TRUE(untyped.Retarget(&thing));
    EXPECT_EQ(untyped.Target(), &thing);
    EXPECT_FALSE(untyped.Retarget(&other));
    EXPECT_EQ(ref.Get(), &thing) << "unchanged after a refused retarget";
    EXPECT_TRUE(untyped.Retarget(nullptr));
    EXPECT_TRUE(ref.Empty());
}

class RefInSceneTest : public EngineFixture {};

TEST_F(RefInSceneTest, AHandleTurnsFalseAtTheEndOfTheFrameOfDestroyNotBefore) {
    auto object = SceneObject::Create("Doomed");
    Ref<SubMarker> component = object->AddComponent<SubMarker>();
    // Handles to base types must follow the same component and die with it, just as the exact one
    // does.
    Ref<Marker> asBase = component;
    Ref<Component> asComponent = component;
    Destroy(object);
    EXPECT_TRUE(object);
    EXPECT_TRUE(asBase);
    GetEngine().AddHook(HookPoint::EndOfFrame, [&] { EXPECT_TRUE(object) << "still there in the end-of-frame hook"; });
    StepFrames(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(asBase);
    EXPECT_FALSE(asComponent);
    EXPECT_EQ(asBase, Ref<Marker>(component)) << "equal after death too";
}

}  // namespace
}  // namespace engine::testing
