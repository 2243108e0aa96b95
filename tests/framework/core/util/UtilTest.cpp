/*
 * Tests the scene helpers on live objects and Util::Copy on described classes. The scene tests
 * build small trees, call a helper through object handles, transforms or plain references, and
 * read back parents, layers and local and world values. Destruction is the one effect that needs a
 * frame step before it shows; the others are checked at once. The copy tests run without the
 * engine fixture but rely on classes entered in the global registry before the suite's first test.
 */
#include "framework/core/util/Util.h"

#include "tests/support/EngineFixture.h"
#include "engine/base/Failure.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ClassRegistry.h"

#include <boost/describe/class.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

class UtilTest : public engine::testing::EngineFixture {};

// Compares axis by axis with a tolerance, since chained float transforms need not come out exact;
// what names the checked value in a failure.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(UtilTest, DestoryAllChildWaitsForTheEndOfTheFrame) {
    Ref<SceneObject> parent = SceneObject::Create("parent");
    Util::DestoryAllChild(parent);  // no children: nothing happens
    // The handles are kept past the frame on purpose: a Ref turns false once its object is
    // destroyed, which is how the deletion is seen.
    std::vector<Ref<SceneObject>> children;
    for (const char* name : {"a", "b", "c"}) children.push_back(SceneObject::Create(name, parent->GetTransform()));
    Ref<SceneObject> grandchild = SceneObject::Create("g", children[1]->GetTransform());

    // This only schedules the children. Until the frame ends they stay alive and attached, so code
    // running in the same frame still counts 3.
    Util::DestoryAllChild(parent->GetTransform());
    EXPECT_EQ(parent->GetTransform().ChildCount(), 3u) << "still listed during the frame";
    for (const auto& child : children) EXPECT_TRUE(child);

    StepFrames(1);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0u);
    for (const auto& child : children) EXPECT_FALSE(child);
    // The grandchild was not a direct child of parent; it goes because its own parent went.
    EXPECT_FALSE(grandchild);
    EXPECT_TRUE(parent);
}

TEST_F(UtilTest, SetLayerAllChildReachesTheWholeTree) {
    Ref<SceneObject> lone = SceneObject::Create("lone");
    Ref<SceneObject> other = SceneObject::Create("other");
    Util::SetLayerAllChild(lone, 5);
    EXPECT_EQ(lone->Layer(), 5);
    EXPECT_EQ(other->Layer(), 0);

    Ref<SceneObject> root = SceneObject::Create("root");
    Ref<SceneObject> mid = SceneObject::Create("mid", root->GetTransform());
    Ref<SceneObject> leafA = SceneObject::Create("leafA", mid->GetTransform());
    Ref<SceneObject> leafB = SceneObject::Create("leafB", mid->GetTransform());
    Util::SetLayerAllChild(root->GetTransform(), 9);
    for (const auto& o : {root, mid, leafA, leafB}) EXPECT_EQ(o->Layer(), 9) << o->Name();

    // The layer must be refused before the first object is changed, otherwise part of the tree
    // would no longer have 9 in the loop below.
    EXPECT_THROW(Util::SetLayerAllChild(root, 32), engine::InvalidArgument);
    for (const auto& o : {root, mid, leafA, leafB}) EXPECT_EQ(o->Layer(), 9) << o->Name();
}

TEST_F(UtilTest, SetParent001ResetsEverythingLocal) {
    Ref<SceneObject> root = SceneObject::Create("root");
    root->GetTransform().Position({4, 5, 6});
    root->GetTransform().LocalScale({2, 2, 2});
    Ref<SceneObject> child = SceneObject::Create("child", root->GetTransform());
    child->GetTransform().LocalPosition({1, 2, 3});
    child->GetTransform().LocalRotation(Quaternion::Euler(10, 20, 30));
    child->GetTransform().LocalScale({3, 1, 0.5f});

    // The child already hangs under root, so the reset of its local values must not depend on a
    // change of parent.
    Util::SetParent001(child, root);
    const Transform& t = child->GetTransform();
    EXPECT_EQ(t.Parent(), Ref<Transform>(root->GetTransform()));
    ExpectNear(t.LocalPosition(), {0, 0, 0}, "local position");
    EXPECT_EQ(t.LocalRotation(), Quaternion::identity);
    ExpectNear(t.LocalScale(), {1, 1, 1}, "local scale");
    // With local position zero and local scale one, the world values are the root's own: (4, 5,
    // 6), and 2 * 1 = 2 per axis.
    ExpectNear(t.Position(), {4, 5, 6}, "at the root's origin");
    ExpectNear(t.LossyScale(), {2, 2, 2}, "the root's world scale");
}

TEST_F(UtilTest, SetParent0KeepsTheWorldRotation) {
    Ref<SceneObject> root = SceneObject::Create("root");
    root->GetTransform().Position({10, 0, 0});
    Ref<SceneObject> child = SceneObject::Create("child");
    child->GetTransform().Rotation(Quaternion::Euler(0, 90, 0));
    child->GetTransform().Position({1, 1, 1});

    // Only the position is reset: the child moves from (1, 1, 1) to the root's (10, 0, 0) and
    // keeps its 90 degree turn.
    Util::SetParent0(child->GetTransform(), root->GetTransform());
    EXPECT_EQ(child->GetTransform().Rotation(), Quaternion::Euler(0, 90, 0));
    ExpectNear(child->GetTransform().Position(), {10, 0, 0}, "at the root's origin");

    // The same pair again through plain references; this variant clears the rotation as well.
    Util::SetParent01(*child, *root);
    EXPECT_EQ(child->GetTransform().Rotation(), Quaternion::identity);
}

TEST_F(UtilTest, NoneHandlesFailBeforeAnyChange) {
    Ref<SceneObject> root = SceneObject::Create("root");
    Ref<SceneObject> child = SceneObject::Create("child");
    child->GetTransform().LocalPosition({1, 2, 3});
    // Here the child is valid and only the root is empty, so the root has to be checked before the
    // child is touched; the last two lines confirm that.
    EXPECT_THROW(Util::SetParent001(child, Ref<SceneObject>()), engine::MissingObject);
    EXPECT_THROW(Util::SetParent0(Ref<SceneObject>(), root), engine::MissingObject);
    EXPECT_THROW(Util::DestoryAllChild(Ref<SceneObject>()), engine::MissingObject);
    EXPECT_THROW(Util::SetLayerAllChild(Ref<Transform>(), 1), engine::MissingObject);
    EXPECT_THROW(Util::GetFullPath(Ref<SceneObject>()), engine::MissingObject);
    EXPECT_TRUE(child->GetTransform().Parent().Empty());
    ExpectNear(child->GetTransform().LocalPosition(), {1, 2, 3}, "unchanged");
}

TEST_F(UtilTest, ANoneRootTransformDetachesToTheTop) {
    Ref<SceneObject> root = SceneObject::Create("root");
    root->GetTransform().Position({5, 0, 0});
    Ref<SceneObject> child = SceneObject::Create("child", root->GetTransform());
    child->GetTransform().LocalPosition({1, 0, 0});
    // An empty Transform as root means no parent, unlike an empty SceneObject, which throws. The
    // child starts at world x = 5 + 1 = 6 and ends at 0, because the position is reset after the
    // detachment too.
    Util::SetParent0(Ref<Transform>(child->GetTransform()), Ref<Transform>());
    EXPECT_FALSE(child->GetTransform().Parent());
    ExpectNear(child->GetTransform().Position(), {0, 0, 0}, "at the world origin");
}

TEST_F(UtilTest, GetFullPath) {
    Ref<SceneObject> top = SceneObject::Create("Root");
    Ref<SceneObject> panel = SceneObject::Create("Panel", top->GetTransform());
    Ref<SceneObject> button = SceneObject::Create("Button", panel->GetTransform());
    // Names run from the top object down to the given one, joined by slashes, with none in front.
    EXPECT_EQ(Util::GetFullPath(button), "Root/Panel/Button");
    EXPECT_EQ(Util::GetFullPath(top), "Root");
}

// ---- Copy ----

class Sample : public engine::Object {
public:
    int count = 0;
    std::string label;
    // Shows that the copy is shallow: both samples must end up holding the same pointer.
    std::shared_ptr<int> shared;
    int Secret() const { return secret_; }
    void Secret(int v) { secret_ = v; }
    // Util::Copy works from this list. secret_ is left out, so a copy must leave the target's
    // value alone.
    BOOST_DESCRIBE_CLASS(Sample, (), (count, label, shared), (), ())

private:
    int secret_ = 0;
};

class DerivedSample : public Sample {
public:
    float extra = 1.0f;
    // Naming Sample as the base ties the two descriptions together, so that the inherited fields
    // belong to this class as well.
    BOOST_DESCRIBE_CLASS(DerivedSample, (Sample), (extra), (), ())
};

// Has a count field just like Sample's, so its refusal shows that the class decides, not matching
// field names.
class Unrelated : public engine::Object {
public:
    int count = 3;
    BOOST_DESCRIBE_CLASS(Unrelated, (), (count), (), ())
};

class Unregistered : public engine::Object {};

class UtilCopyTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so each class is added to the global registry a
    // single time.
    static void SetUpTestSuite() {
        engine::ClassRegistry::Global().Add<Sample>("UtilTest.Sample");
        engine::ClassRegistry::Global().Add<DerivedSample>("UtilTest.DerivedSample");
    }
};

TEST_F(UtilCopyTest, CopiesListedFieldsShallowly) {
    Sample from;
    from.count = 5;
    from.label = "five";
    from.shared = std::make_shared<int>(1);
    from.Secret(11);
    Sample to;
    to.Secret(22);
    Util::Copy(from, to);
    EXPECT_EQ(to.count, 5);
    EXPECT_EQ(from.count, 5);
    EXPECT_EQ(to.label, "five");
    EXPECT_EQ(to.shared, from.shared);
    EXPECT_EQ(to.Secret(), 22) << "not in the field list";

    DerivedSample derived;
    derived.count = 8;
    Sample base;
    Util::Copy(derived, base);  // from may be of a class derived from to's
    EXPECT_EQ(base.count, 8);
}

TEST_F(UtilCopyTest, RefusesOtherClassesBeforeCopyingAnything) {
    Sample from;
    from.count = 4;
    DerivedSample to;
    to.count = 1;
    // The reverse direction of the allowed copy: a Sample has no extra to give, so nothing may be
    // copied, not even the count both have.
    EXPECT_THROW(Util::Copy(from, to), engine::InvalidArgument) << "a Sample is not a DerivedSample";
    EXPECT_EQ(to.count, 1);
    Unrelated other;
    EXPECT_THROW(Util::Copy(other, from), engine::InvalidArgument);
    // Both objects are of one class, so the class check cannot be what fails; the missing
    // registration raises Usage instead.
    Unregistered a, b;
    EXPECT_THROW(Util::Copy(a, b), engine::Usage);
}

}  // namespace
