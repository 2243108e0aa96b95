/*
 * Checks the registry that maps a collider to its type and owning role. Roles enter their
 * colliders when they are built and take them out when they are destroyed, while a stage teardown
 * empties the whole map. The tests look entries up through TryGet and the index operator, and also
 * register and unregister by hand to pin down replacing, forgetting and empty refs.
 */
#include "game/stage/objects/ColliderMgr.h"

#include "tests/game/stage/support/StageFixture.h"

#include <gtest/gtest.h>

namespace Orvane::PlayStage::testing {
namespace {

class ColliderMgrTest : public StageFixture {
protected:
    // The instance is shared by the whole process, so entries may exist that a test did not make.
    ColliderMgr& mgr = ColliderMgr::Instance();
};

TEST_F(ColliderMgrTest, ARoleRegistersEveryColliderItCarriesWithItselfAsOwner) {
    Built a = BuildRole();
    Ref<engine::SceneObject> extra =
        engine::SceneObject::Create("Pack", Ref<engine::Transform>(a.role->body->Owner().GetTransform()));
    // Added after the wake hook: not the role's.
    Ref<engine::BoxCollider> late = extra->AddComponent<engine::BoxCollider>();
    ASSERT_EQ(a.role->clds.size(), 1u);
    ASSERT_EQ(a.role->trgs.size(), 1u);
    EXPECT_EQ(a.role->clds[0], Ref<engine::Collider>(a.cc));
    EXPECT_EQ(a.role->trgs[0], Ref<engine::Collider>(a.range));
    for (const Ref<engine::Collider>& c : {Ref<engine::Collider>(a.cc), Ref<engine::Collider>(a.range)}) {
        Ref<RoleBase> owner;
        EXPECT_TRUE(mgr.TryGet(c, ColliderType::Role, owner));
        EXPECT_EQ(owner, a.role);
        ColliderInfo info;
        // A type mismatch fails the lookup but still fills info, so a caller must go by the return
        // value and not by whether info was written.
        EXPECT_FALSE(mgr.TryGet(c, ColliderType::ItemRead, info)) << "registered, of another type";
        EXPECT_EQ(info.type, ColliderType::Role) << "the entry found either way";
    }
    // Starts out non-empty so that the clearing on a failed lookup can be seen.
    Ref<RoleBase> none = a.role;
    EXPECT_FALSE(mgr.TryGet(late, ColliderType::Role, none));
    EXPECT_FALSE(none) << "cleared first";
    EXPECT_FALSE(mgr[late]);
}

TEST_F(ColliderMgrTest, ReRegisteringReplacesAndUnregisteringForgets) {
    Built a = BuildRole({0, 0, 0}, "A");
    Built b = BuildRole({3, 0, 0}, "B");
    mgr.Register(a.cc, b.role);
    Ref<RoleBase> owner;
    ASSERT_TRUE(mgr.TryGet(a.cc, ColliderType::Role, owner));
    EXPECT_EQ(owner, b.role);
    mgr.Unregister(a.cc);
    EXPECT_FALSE(mgr.TryGet(a.cc, ColliderType::Role, owner));
    mgr.Unregister(a.cc);  // nothing to forget
    // An empty ref must be accepted without harm, and looking it up must give an empty entry.
    mgr.Register(Ref<engine::Collider>(), ColliderInfo());
    EXPECT_FALSE(mgr[Ref<engine::Collider>()]);
}

TEST_F(ColliderMgrTest, ADestroyedRoleLeavesNoEntryAndTheTeardownClearsTheRest) {
    // Counted first because the map may already hold entries. Each role brings two colliders, one
    // solid and one trigger: two roles add 4, and destroying one leaves 2.
    const std::size_t before = mgr.Count();
    Built a = BuildRole({0, 0, 0}, "A");
    Built b = BuildRole({3, 0, 0}, "B");
    EXPECT_EQ(mgr.Count(), before + 4);
    engine::Destroy(Ref<engine::SceneObject>(a.role->Owner()));
    StepFrames(1);
    EXPECT_EQ(mgr.Count(), before + 2);
    StageEntry().TeardownStage();
    EXPECT_EQ(mgr.Count(), 0u);
    Ref<RoleBase> owner;
    EXPECT_FALSE(mgr.TryGet(b.cc, ColliderType::Role, owner));
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
