/*
 * Tests scene objects: finding them by path, looking up and adding components, layers, and the
 * checks made on creation. Most tests build a small hierarchy with Make, switch parts of it on and
 * off, and compare the handles that come back. Lookups answer a miss with an empty handle, while
 * wrong arguments throw. The last test runs without the fixture because it needs a process state
 * with no engine.
 */
#include "engine/core/SceneObject.h"

#include "tests/support/EngineFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class Weapon : public Behaviour {};
// Derives from Weapon so that lookups by a base type have something to match.
class Gun : public Weapon {};
class Shield : public Behaviour {};

class SceneObjectTest : public EngineFixture {
protected:
    Ref<SceneObject> Make(const char* name, const Ref<SceneObject>& parent = {}) {
        // Going through an empty handle with -> throws, so an empty parent is turned into an empty
        // Transform handle, which makes a root.
        return SceneObject::Create(name, parent ? Ref<Transform>(parent->GetTransform()) : Ref<Transform>());
    }
};

TEST_F(SceneObjectTest, FindSeesOnlyActiveObjectsAcrossTheSceneAndThePersistentSet) {
    auto root = Make("Root");
    auto panel = Make("Panel", root);
    auto button = Make("Button", panel);
    auto hidden = Make("Hidden", root);
    auto underHidden = Make("Deep", hidden);
    hidden->SetActive(false);
    auto kept = Make("Kept");
    auto inner = Make("Inner", kept);
    GetEngine().Scenes().KeepAcrossLoads(kept);
    auto twinA = Make("Twin");
    auto twinB = Make("Twin");

    struct Case {
        const char* path;
        Ref<SceneObject> expected;
    };
    // A path without a leading slash may start at any object, so "Panel/Button" is found although
    // Panel lies below Root. A leading slash ties the first name to a root. An empty expected
    // handle means that nothing may be found.
    const Case cases[] = {
        {"Button", button},
        {"Panel/Button", button},
        {"Root/Panel/Button", button},
        {"/Root/Panel/Button", button},
        {"/Panel/Button", {}},  // Panel is not a root
        {"Hidden", {}},
        {"Deep", {}},  // below an inactive object
        {"Root/Hidden/Deep", {}},
        {"Inner", inner},  // in the persistent set
        {"Kept/Inner", inner},
        {"Twin", twinA},  // the first in sibling order
        {"Nope", {}},
        {"", {}},
        {"Root/", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SceneObject::Find(c.path), c.expected) << c.path;
    // Deep was never switched off itself; it was hidden only by its parent and can be found again
    // as soon as that is active.
    hidden->SetActive(true);
    EXPECT_EQ(SceneObject::Find("Deep"), underHidden);
    twinA->SetActive(false);
    EXPECT_EQ(SceneObject::Find("Twin"), twinB);
}

TEST_F(SceneObjectTest, GetComponentMatchesDerivedTypesInOrder) {
    auto object = Make("Armed");
    auto shield = object->AddComponent<Shield>();
    auto gun = object->AddComponent<Gun>();
    auto weapon = object->AddComponent<Weapon>();
    EXPECT_EQ(object->GetComponent<Weapon>(), Ref<Weapon>(gun)) << "a Gun is a Weapon and came first";
    EXPECT_EQ(object->GetComponent<Gun>(), gun);
    EXPECT_EQ(object->GetComponents<Weapon>(), (std::vector<Ref<Weapon>>{gun, weapon}));
    EXPECT_EQ(object->GetComponent<Transform>(), Ref<Transform>(object->GetTransform()));
    // The transform is a component but no Behaviour, so three are counted here.
    EXPECT_EQ(object->GetComponents<Behaviour>().size(), 3u);
    EXPECT_EQ(shield->GetComponent<Gun>(), gun) << "from a sibling component";
    EXPECT_EQ(object->ComponentAt(0), Ref<Component>(object->GetTransform()));
    // With the transform at index 0 and three behaviours after it, the valid indexes are 0 to 3.
    EXPECT_THROW(object->ComponentAt(4), IndexOutOfRange);
    EXPECT_FALSE(Make("Bare")->GetComponent<Weapon>());
}

TEST_F(SceneObjectTest, ComponentsInChildrenAndParentsPassOverInactiveObjects) {
    auto top = Make("Top");
    auto middle = Make("Middle", top);
    auto bottom = Make("Bottom", middle);
    auto topShield = top->AddComponent<Shield>();
    auto bottomGun = bottom->AddComponent<Gun>();
    EXPECT_EQ(top->GetComponentInChildren<Weapon>(), Ref<Weapon>(bottomGun));
    EXPECT_EQ(bottom->GetComponentInParent<Shield>(), topShield);
    EXPECT_EQ(top->GetComponentInChildren<Shield>(), topShield) << "the object itself comes first";

    // Bottom is now inactive through its parent, so a search downwards from Top passes it over
    // unless inactive objects are asked for with true.
    middle->SetActive(false);
    EXPECT_FALSE(top->GetComponentInChildren<Weapon>());
    EXPECT_EQ(top->GetComponentInChildren<Weapon>(true), Ref<Weapon>(bottomGun));
    EXPECT_EQ(bottom->GetComponentInParent<Shield>(), topShield) << "inactive objects on the way are passed over";
    // The search upwards depends on the object holding the component: Top carries the shield, so
    // once Top is inactive only the call with true finds it.
    top->SetActive(false);
    EXPECT_FALSE(bottom->GetComponentInParent<Shield>());
    EXPECT_EQ(bottom->GetComponentInParent<Shield>(true), topShield);
}

TEST_F(SceneObjectTest, AddingABuiltComponentChecksIt) {
    auto object = Make("Target");
    EXPECT_THROW(object->AddComponent(nullptr), InvalidArgument);
    // The object already got its transform when it was created, so a second one is refused.
    EXPECT_THROW(object->AddComponent(std::make_unique<Transform>()), InvalidArgument);
    // The unique_ptr hands ownership to the object. What comes back is a handle to the base type,
    // hence the RefCast below.
    auto added = object->AddComponent(std::make_unique<Shield>());
    ASSERT_TRUE(added);
    EXPECT_EQ(&added->Owner(), object.Get());
    EXPECT_EQ(object->GetComponent<Shield>(), RefCast<Shield>(added));
    // A component that was never added has no owner to return a reference to, so asking for it
    // throws.
    Shield loose;
    EXPECT_THROW(loose.Owner(), Usage);
}

TEST_F(SceneObjectTest, LayersAreNumberedAndNamed) {
    auto object = Make("Layered");
    EXPECT_EQ(object->Layer(), 0);
    object->Layer(SceneObject::NameToLayer("UI"));
    EXPECT_EQ(object->Layer(), 5);
    // Layers run from 0 to 31. A refused number throws and leaves the layer set before, 5, in
    // place.
    EXPECT_THROW(object->Layer(32), InvalidArgument);
    EXPECT_THROW(object->Layer(-1), InvalidArgument);
    EXPECT_EQ(object->Layer(), 5);

    const std::pair<int, const char*> builtIn[] = {
        {0, "Default"},   {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"},
        {8, "RoleLight"}, {9, "Map"},           {10, "Exhibition"}};
    for (auto [layer, name] : builtIn) {
        EXPECT_EQ(SceneObject::LayerToName(layer), name);
        EXPECT_EQ(SceneObject::NameToLayer(name), layer);
    }
    // Reading is lenient: an unnamed layer and one out of range both give an empty name, and an
    // unknown name gives -1. Only naming a layer out of range throws.
    EXPECT_EQ(SceneObject::LayerToName(3), "");
    EXPECT_EQ(SceneObject::LayerToName(40), "");
    EXPECT_EQ(SceneObject::NameToLayer("Role"), -1);
    GetEngine().LayerNames().Name(11, "Role");
    EXPECT_EQ(SceneObject::NameToLayer("Role"), 11);
    EXPECT_THROW(GetEngine().LayerNames().Name(32, "Nope"), InvalidArgument);
}

TEST_F(SceneObjectTest, CreationChecksItsParentAndTheEngine) {
    auto parent = Make("Parent");
    Ref<Transform> parentTransform = parent->GetTransform();
    auto child = SceneObject::Create("Child", parentTransform);
    EXPECT_EQ(&child->GetScene(), &GetEngine().Scenes().ActiveScene());
    EXPECT_EQ(child->GetTransform().Parent(), parentTransform);
    // Destroy takes effect at the end of the frame, hence the step. The handle is then dead but
    // not empty, and creation must throw instead of quietly making a root.
    Destroy(parent);
    StepFrames(1);
    EXPECT_THROW(SceneObject::Create("Orphan", parentTransform), MissingObject);
}

TEST(SceneObjectWithoutEngine, CreateNeedsAnEngine) { EXPECT_THROW(SceneObject::Create("Nowhere"), Usage); }

}  // namespace
}  // namespace engine::testing
