/*
 * Checks that Instantiate makes an independent copy of an object tree, which wakes like a newly
 * made object. The tests build or load a tree, copy it and compare handles, names, flags and poses
 * between the two. Mover notes its callbacks in a shared journal, which is emptied before the part
 * under test so that older notes don't mix with those of the copy. Copies are put together in the
 * templates scene and end up in the active one, which is why some tests also count the roots of
 * both.
 */
#include "engine/res/Instantiate.h"

#include "tests/engine/res/ResTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

using LineList = std::vector<std::string>;

class InstantiateTest : public ResFixture {
protected:
    // Rig ─┬─ C (inactive, layer 4)
    //      ├─ A ── Hand
    //      └─ B
    // built as A, B, C and then reordered, so that the copy must follow sibling order rather than creation order.
    // Rig's mover refers to Hand (inside), to B's mover (inside) and to World's transform (outside).
    void BuildRig() {
        world = SceneObject::Create("World");
        rig = SceneObject::Create("Rig");
        a = SceneObject::Create("A", rig->GetTransform());
        b = SceneObject::Create("B", rig->GetTransform());
        c = SceneObject::Create("C", rig->GetTransform());
        hand = SceneObject::Create("Hand", a->GetTransform());
        c->GetTransform().SetAsFirstSibling();
        c->SetActive(false);
        c->Layer(4);
        rigMover = rig->AddComponent<Mover>();
        rigMover->speed = 7;
        rigMover->target = hand;
        rigMover->anchor = world->GetTransform();
        bMover = b->AddComponent<Mover>();
        // Disabled so that a copy can show that it takes over the flag and doesn't fall back to
        // enabled.
        bMover->Enabled(false);
        rigMover->buddy = bMover;
        // One list mixes an object inside the tree, one outside it and the root itself, so each
        // element has to be remapped or kept on its own.
        rigMover->route = {hand, world, rig};
        // The originals wake and start in this frame. Their notes are then dropped, so that they
        // can't be taken for callbacks of a copy.
        StepFrames(1);
        Journal().clear();
    }

    // Lists direct children only, in sibling order; grandchildren need a call of their own.
    static std::vector<std::string> ChildNames(const SceneObject& o) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < o.GetTransform().ChildCount(); ++i)
            names.push_back(o.GetTransform().Child(i)->Owner().Name());
        return names;
    }

    // None until BuildRig has run. Tests that don't call it make their own objects.
    Ref<SceneObject> world, rig, a, b, c, hand;
    Ref<Mover> rigMover, bMover;
};

TEST_F(InstantiateTest, CopyRemapsReferencesInsideTheTreeAndKeepsThoseOutside) {
    BuildRig();
    Ref<SceneObject> copy = Instantiate(rig);
    ASSERT_TRUE(copy);
    Ref<Mover> copyMover = copy->GetComponent<Mover>();
    ASSERT_TRUE(copyMover);
    EXPECT_NE(copyMover, rigMover);

    Ref<SceneObject> copyHand(copy->GetTransform().Find("A/Hand")->Owner());
    Ref<SceneObject> copyB(copy->GetTransform().Find("B")->Owner());
    EXPECT_EQ(copyMover->target, copyHand);
    EXPECT_NE(copyMover->target, hand);
    EXPECT_EQ(copyMover->buddy, copyB->GetComponent<Mover>());
    EXPECT_EQ(copyMover->anchor, Ref<Transform>(world->GetTransform())) << "outside the tree: kept";
    // {hand, world, rig} has become {copyHand, world, copy}: the first and last elements moved
    // into the copy, the middle one stayed, and the order held.
    EXPECT_EQ(copyMover->route, (std::vector<Ref<SceneObject>>{copyHand, world, copy}));
    EXPECT_FLOAT_EQ(copyMover->speed, 7.0f);

    EXPECT_EQ(rigMover->target, hand) << "the original is untouched";
    EXPECT_EQ(rigMover->buddy, bMover);
}

TEST_F(InstantiateTest, CopyKeepsNamesOrderFlagsAndLayersWithCloneOnTheRootOnly) {
    BuildRig();
    Ref<SceneObject> copy = Instantiate(rig);
    EXPECT_EQ(copy->Name(), "Rig(Clone)");
    EXPECT_EQ(ChildNames(*copy), (std::vector<std::string>{"C", "A", "B"}));
    // The child is plain "Hand", so the suffix was not passed down the tree.
    EXPECT_EQ(ChildNames(copy->GetTransform().Child(1)->Owner()), (std::vector<std::string>{"Hand"}));
    const SceneObject& copyC = copy->GetTransform().Child(0)->Owner();
    EXPECT_FALSE(copyC.ActiveSelf());
    EXPECT_EQ(copyC.Layer(), 4);
    // A stays active next to the inactive C, so the flag is copied object by object.
    EXPECT_TRUE(copy->GetTransform().Child(1)->Owner().ActiveSelf());
    EXPECT_FALSE(copy->GetTransform().Find("B")->GetComponent<Mover>()->Enabled());
    EXPECT_EQ(&copy->GetScene(), &Scenes().ActiveScene());
    EXPECT_EQ(Scenes().Templates().RootCount(), 0u) << "nothing is left where copies are built";
}

TEST_F(InstantiateTest, CopyOfATemplateWakesLikeANewObject) {
    Ref<SceneObject> panel = Resources::Load("Prefab/Panel");
    ASSERT_TRUE(panel);
    // The title is inactive in the asset. Switching it on in the template lets its mover wake in
    // the copy, while the template's own mover stays silent, as the empty journal shows.
    panel->GetTransform().Find("Card/Title")->Owner().SetActive(true);
    StepFrames(1);
    EXPECT_TRUE(Journal().empty());

    Ref<SceneObject> copy = Instantiate(panel);
    ASSERT_TRUE(copy);
    // Both movers wake once the whole copy is there, so each already sees its remapped target; the title's mover
    // is disabled and only wakes.
    EXPECT_EQ(Journal(), (LineList{"Panel(Clone).Awake target=Title", "Panel(Clone).OnEnable",
                                   "Title.Awake target=Panel(Clone)"}));
    EXPECT_EQ(SceneObject::Find("Panel(Clone)"), copy);
    EXPECT_FALSE(SceneObject::Find("Panel")) << "the template stays out of sight";
    Journal().clear();
    StepFrames(1);
    // Start waits for the next frame, unlike Awake and OnEnable, which had already run when
    // Instantiate returned. The disabled title mover gets no Start.
    EXPECT_EQ(Journal(), (LineList{"Panel(Clone).Start"}));
    EXPECT_FALSE(panel->ActiveInHierarchy());
}

TEST_F(InstantiateTest, CopyUnderAParentKeepsLocalOrWorldPose) {
    Ref<SceneObject> holder = SceneObject::Create("Holder");
    holder->GetTransform().Position(Vector3(10, 0, 0));
    Ref<SceneObject> original = SceneObject::Create("Original");
    original->GetTransform().Position(Vector3(1, 2, 3));

    Ref<SceneObject> local = Instantiate(original, holder->GetTransform());
    EXPECT_EQ(local->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    // The local position (1, 2, 3) is kept, so the holder's 10 is added to x and the copy moves to
    // 11 in the world.
    EXPECT_EQ(local->GetTransform().Position(), Vector3(11, 2, 3));
    // With true, the world position is kept instead, so the copy's local x has to become 1 - 10 =
    // -9 under the unrotated, unscaled holder.
    Ref<SceneObject> kept = Instantiate(original, holder->GetTransform(), true);
    EXPECT_EQ(kept->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(ChildNames(*holder), (std::vector<std::string>{"Original(Clone)", "Original(Clone)"}));

    Ref<SceneObject> child = SceneObject::Create("Child", holder->GetTransform());
    // Under the holder at (10, 0, 0) this puts the child at (10, 5, 0) in the world. A copy that
    // only took over the local pose would land at (0, 5, 0).
    child->GetTransform().LocalPosition(Vector3(0, 5, 0));
    Ref<SceneObject> loose = Instantiate(child);
    EXPECT_FALSE(loose->GetTransform().Parent());
    EXPECT_EQ(loose->GetTransform().Position(), Vector3(10, 5, 0)) << "a copy without parent keeps the world pose";
}

TEST_F(InstantiateTest, TypedCopyGivesTheMatchingComponent) {
    BuildRig();
    // Given a component, Instantiate copies the whole object that owns it and returns the copy's
    // component, so the new object is reached through Owner().
    Ref<Mover> copy = Instantiate(bMover);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, bMover);
    EXPECT_EQ(copy->Owner().Name(), "B(Clone)");
    EXPECT_FALSE(copy->Enabled());
}

TEST_F(InstantiateTest, CopyOfNoneOrADestroyedObjectFails) {
    EXPECT_THROW(Instantiate(Ref<SceneObject>{}), MissingObject);
    // The typed overload has to refuse an empty handle too.
    EXPECT_THROW(Instantiate(Ref<Mover>{}), MissingObject);
    Ref<SceneObject> gone = SceneObject::Create("Gone");
    Ref<SceneObject> parent = SceneObject::Create("Parent");
    Destroy(gone);
    Destroy(parent);
    // Destroyed objects go at the end of the frame. Before this step both handles would still be
    // alive.
    StepFrames(1);
    EXPECT_THROW(Instantiate(gone), MissingObject);
    Ref<SceneObject> fine = SceneObject::Create("Fine");
    // The source is alive here, so the exception can come only from the destroyed parent.
    EXPECT_THROW(Instantiate(fine, parent->GetTransform()), MissingObject);
}

TEST_F(InstantiateTest, UnregisteredComponentTypeFailsBeforeAnythingIsMade) {
    Ref<SceneObject> top = SceneObject::Create("Top");
    Ref<SceneObject> inner = SceneObject::Create("Inner", top->GetTransform());
    // The component sits on a child, so the whole tree has to be checked before the first object
    // of the copy is made.
    inner->AddComponent<Stray>();
    // Taken after the originals exist, so any change in the count would be a root left behind by
    // the failed copy.
    const std::size_t roots = Scenes().ActiveScene().RootCount();
    try {
        Instantiate(top);
        FAIL() << "an unregistered component can not be copied";
    } catch (const Usage& failure) {
        const std::string text = failure.what();
        // The message has to name the object that was to be copied, the path to the one carrying
        // the component, and the call that registers a type.
        EXPECT_NE(text.find("[Top] can not be cloned"), std::string::npos) << text;
        EXPECT_NE(text.find("on [Top/Inner]"), std::string::npos) << text;
        EXPECT_NE(text.find("ClassRegistry::Global().Add<T>(\"Full.Name\")"), std::string::npos) << text;
    }
    EXPECT_EQ(Scenes().ActiveScene().RootCount(), roots);
    EXPECT_EQ(Scenes().Templates().RootCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
