/*
 * Tests transforms: world and local values under a parent, the order of siblings, changes of
 * parent, motion helpers, transforms of a derived type and the fields that are persisted. World
 * values are cached, so several tests read a value first and then change something above it to see
 * the cache renewed. Expected numbers follow a system where z is forward, x is right and y is up,
 * and a positive turn about y takes forward to right.
 */
#include "engine/core/Transform.h"

#include "tests/support/EngineFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace engine::testing {
namespace {

// A transform type of its own, as UI objects have.
class WideTransform : public Transform {
public:
    float width = 100;
};

class TransformTest : public EngineFixture {
protected:
    // Returns a plain reference: the scene keeps the object alive, and the reference holds until
    // that object is destroyed.
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return SceneObject::Create(name, parent ? Ref<Transform>(*parent) : Ref<Transform>())->GetTransform();
    }
    static std::vector<std::string> ChildNames(const Transform& t) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < t.ChildCount(); ++i) names.push_back(t.Child(i)->Owner().Name());
        return names;
    }
};

// Compares by the length of the difference, since rotations leave small rounding errors in the
// components.
MATCHER_P(Near, expected, "") { return (arg - expected).magnitude() < 1e-4f; }

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    struct Case {
        bool keepWorld;
        Vector3 position, localPosition, lossyScale;
        Quaternion rotation;
    };
    const Quaternion turned = Quaternion::Euler(0, 90, 0);
    // Keeping the world pose, the child lies at (-9,2,3) from the parent; turned back that is
    // (-3,2,-9), and halved (-1.5,1,-4.5). Keeping the local values, (1,2,3) doubles to (2,4,6),
    // turns to (6,4,-2) and lands at (16,4,-2).
    const Case cases[] = {
        // Under a parent at (10,0,0), turned 90 degrees about y and scaled by 2.
        {true, {1, 2, 3}, {-1.5f, 1, -4.5f}, {1, 1, 1}, Quaternion::identity},
        {false, {16, 4, -2}, {1, 2, 3}, {2, 2, 2}, turned},
    };
    for (const Case& c : cases) {
        Transform& parent = Make("Parent");
        parent.Position({10, 0, 0});
        parent.Rotation(turned);
        parent.LocalScale({2, 2, 2});
        Transform& child = Make("Child");
        child.Position({1, 2, 3});
        child.SetParent(parent, c.keepWorld);
        EXPECT_EQ(child.Parent(), Ref<Transform>(parent));
        EXPECT_THAT(child.Position(), Near(c.position)) << c.keepWorld;
        EXPECT_THAT(child.LocalPosition(), Near(c.localPosition)) << c.keepWorld;
        EXPECT_THAT(child.LossyScale(), Near(c.lossyScale)) << c.keepWorld;
        EXPECT_EQ(child.Rotation(), c.rotation) << c.keepWorld;

        child.SetParent({}, true);  // back to a root, where world and local agree
        EXPECT_FALSE(child.Parent());
        EXPECT_THAT(child.LocalPosition(), Near(c.position));
        EXPECT_THAT(child.LocalScale(), Near(c.lossyScale));
    }
}

TEST_F(TransformTest, MovingAParentMovesTheCachedWorldValuesBelowIt) {
    Transform& top = Make("Top");
    Transform& middle = Make("Middle", &top);
    Transform& bottom = Make("Bottom", &middle);
    middle.LocalPosition({1, 0, 0});
    bottom.LocalPosition({0, 1, 0});
    EXPECT_THAT(bottom.Position(), Near(Vector3{1, 1, 0}));  // fills the caches
    top.Position({5, 0, 0});
    EXPECT_THAT(bottom.Position(), Near(Vector3{6, 1, 0}));
    top.Rotation(Quaternion::Euler(0, 0, 90));  // x turns onto y
    // Middle's offset (1,0,0) turns to (0,1,0) and is added to Top at (5,0,0). Bottom's offset
    // (0,1,0) turns to (-1,0,0), which gives (4,1,0).
    EXPECT_THAT(middle.Position(), Near(Vector3{5, 1, 0}));
    EXPECT_THAT(bottom.Position(), Near(Vector3{4, 1, 0}));
    EXPECT_THAT(bottom.InverseTransformPoint(bottom.Position()), Near(Vector3::zero));
    // The point is turned like an offset and added to Bottom's own position: (4,1,0) plus
    // (-1,0,0).
    EXPECT_THAT(bottom.TransformPoint({0, 1, 0}), Near(Vector3{3, 1, 0}));
    EXPECT_THAT(bottom.TransformDirection(Vector3::right), Near(Vector3::up));
    EXPECT_THAT(bottom.Up(), Near(Vector3::left));
}

TEST_F(TransformTest, SiblingOrder) {
    Transform& parent = Make("Parent");
    for (const char* name : {"A", "B", "C", "D"}) Make(name, &parent);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(parent.Find("C")->GetSiblingIndex(), 2u);

    struct Case {
        const char* child;
        std::function<void(Transform&)> move;
        std::vector<std::string> order;
    };
    // Each case starts from the order the one before it left, so they cannot be rearranged. The
    // index counts after the child has been taken out: A leaves B, C, D and goes in at 2, giving
    // B, C, A, D. 99 is cut to the last place and -5 to the first.
    const Case cases[] = {
        {"D", [](Transform& t) { t.SetAsFirstSibling(); }, {"D", "A", "B", "C"}},
        {"D", [](Transform& t) { t.SetAsLastSibling(); }, {"A", "B", "C", "D"}},
        {"A", [](Transform& t) { t.SetSiblingIndex(2); }, {"B", "C", "A", "D"}},
        {"B", [](Transform& t) { t.SetSiblingIndex(99); }, {"C", "A", "D", "B"}},
        {"B", [](Transform& t) { t.SetSiblingIndex(-5); }, {"B", "C", "A", "D"}},
    };
    for (const Case& c : cases) {
        c.move(*parent.Find(c.child));
        EXPECT_EQ(ChildNames(parent), c.order) << c.child;
    }
    EXPECT_THROW(parent.Child(4), IndexOutOfRange);
    Make("E", &parent);
    EXPECT_EQ(ChildNames(parent).back(), "E") << "a new child comes last";

    // Roots are siblings in their scene.
    Scene& scene = GetEngine().Scenes().ActiveScene();
    Transform& other = Make("Other");
    // Other was created after Parent and so came behind it; this move puts it in front among the
    // roots of the scene.
    other.SetAsFirstSibling();
    EXPECT_EQ(scene.RootAt(0)->Name(), "Other");
    EXPECT_EQ(scene.RootAt(1)->Name(), "Parent");
}

TEST_F(TransformTest, ParentingUnderItselfOrADescendantFails) {
    Transform& top = Make("Top");
    Transform& below = Make("Below", &top);
    Transform& deeper = Make("Deeper", &below);
    // A transform below itself would form a loop without a root. The refusal must come before
    // anything changes, which the unchanged parents below confirm.
    EXPECT_THROW(top.SetParent(deeper), InvalidArgument);
    EXPECT_THROW(top.SetParent(top), InvalidArgument);
    EXPECT_FALSE(top.Parent());
    EXPECT_EQ(deeper.Parent(), Ref<Transform>(below));
    EXPECT_TRUE(deeper.IsChildOf(top));
    EXPECT_FALSE(top.IsChildOf(deeper));
    EXPECT_EQ(deeper.Root(), Ref<Transform>(top));
    EXPECT_EQ(top.Find("Below/Deeper"), Ref<Transform>(deeper));
    EXPECT_FALSE(top.Find("Deeper")) << "Find looks at direct children";
}

TEST_F(TransformTest, ReparentingCarriesActivityAndScene) {
    Transform& dark = Make("Dark");
    dark.Owner().SetActive(false);
    Transform& lamp = Make("Lamp");
    lamp.SetParent(dark);
    // Lamp's own flag was never touched; it is inactive only because Dark is, and leaving Dark
    // makes it active again.
    EXPECT_FALSE(lamp.Owner().ActiveInHierarchy());
    lamp.SetParent({});
    EXPECT_TRUE(lamp.Owner().ActiveInHierarchy());

    Transform& kept = Make("Kept");
    GetEngine().Scenes().KeepAcrossLoads(kept.Owner());
    // An object belongs to the scene of its parent, so going under a kept object moves Lamp into
    // the persistent scene.
    lamp.SetParent(kept);
    EXPECT_EQ(&lamp.Owner().GetScene(), &GetEngine().Scenes().Persistent());
}

TEST_F(TransformTest, MotionHelpers) {
    Transform& t = Make("Mover");
    // A quarter turn about y takes forward (0,0,1) to right (1,0,0), so the step of 2 along its
    // own z ends at (2,0,0).
    t.Rotate({0, 90, 0});
    EXPECT_THAT(t.Forward(), Near(Vector3::right));
    t.Translate({0, 0, 2});  // along its own forward
    EXPECT_THAT(t.Position(), Near(Vector3{2, 0, 0}));
    // In world space the turn is ignored, and the step goes along the world's z to (2,0,2).
    t.Translate({0, 0, 2}, Space::World);
    EXPECT_THAT(t.Position(), Near(Vector3{2, 0, 2}));
    // The target has the same x and y and a larger z, so the transform faces straight along z
    // again.
    t.LookAt(Vector3{2, 0, 10});
    EXPECT_THAT(t.Forward(), Near(Vector3::forward));
    t.Rotate(Vector3::up, -90, Space::World);
    EXPECT_THAT(t.Forward(), Near(Vector3::left));
    // The turn by -90 reads back as 270, in the range from 0 up to 360.
    EXPECT_THAT(t.EulerAngles(), Near(Vector3{0, 270, 0}));
    t.Forward(Vector3::back);
    EXPECT_THAT(t.Forward(), Near(Vector3::back));
    EXPECT_THROW(t.LookAt(Ref<Transform>()), MissingObject);
}

TEST_F(TransformTest, AnObjectCanBeMadeWithADerivedTransform) {
    auto object = SceneObject::CreateWith<WideTransform>("Panel");
    auto wide = object->GetComponent<WideTransform>();
    ASSERT_TRUE(wide);
    // The derived transform takes the place of the plain one instead of joining it, so the object
    // has a single component.
    EXPECT_EQ(&object->GetTransform(), wide.Get());
    EXPECT_EQ(wide->width, 100);
    EXPECT_EQ(object->ComponentCount(), 1u);

    // A loader that has the transform's type only at run time builds it first.
    std::unique_ptr<Transform> built = std::make_unique<WideTransform>();
    // Ownership of the built transform passes to the new object, and it stays a WideTransform
    // although handed over as a Transform. Without a transform no object can be made, so null
    // throws.
    auto loaded = SceneObject::CreateWithTransform("Loaded", std::move(built), object->GetTransform());
    EXPECT_TRUE(loaded->GetComponent<WideTransform>());
    EXPECT_EQ(loaded->GetTransform().Parent(), Ref<Transform>(*wide));
    EXPECT_THROW(SceneObject::CreateWithTransform("None", nullptr), InvalidArgument);
}

TEST_F(TransformTest, ThePersistedFieldsAreTheDescribedOnes) {
    FieldList fields = FieldList::Of<Transform>("Transform");
    std::vector<std::string> names;
    for (const Field& f : fields.Fields()) names.emplace_back(f.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"localPosition", "localRotation", "localScale"}));

    // A walker writes them directly, then marks the cache stale.
    Transform& parent = Make("Parent");
    Transform& child = Make("Child", &parent);
    // Reading the position first fills the child's cache; without it the check below would pass
    // even if MarkDirty did nothing.
    EXPECT_THAT(child.Position(), Near(Vector3::zero));
    // This write goes past the setters, so nothing marks the cached world values as stale.
    // MarkDirty on the parent has to reach the child too, or it would still read zero.
    fields.Set(parent, "localPosition", Box(Vector3{0, 3, 0}));
    parent.MarkDirty();
    EXPECT_THAT(child.Position(), Near(Vector3{0, 3, 0}));
    EXPECT_EQ(fields.Get(child, "localScale").As<Vector3>(), Vector3::one);
}

}  // namespace
}  // namespace engine::testing
