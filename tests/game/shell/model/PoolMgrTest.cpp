/*
 * Builds a PoolMgr under a scene object and checks the child it leaves there: named as asked,
 * without children after Init and held in root.
 */
#include "game/shell/model/PoolMgr.h"

#include "tests/support/EngineFixture.h"
#include "game/shell/model/ResMgr.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

namespace Orvane {
namespace {

class PoolMgrTest : public engine::testing::EngineFixture {};

TEST_F(PoolMgrTest, BuildingItGivesTheParentAnEmptyPoolRoot) {
    engine::Ref<engine::SceneObject> owner = engine::SceneObject::Create("Orvane_ddol");
    ResMgr res;
    PoolMgr pool(owner->GetTransform(), true, "PoolRoot");
    pool.Init(res);
    ASSERT_EQ(owner->GetTransform().ChildCount(), 1u);
    engine::Ref<engine::Transform> child = owner->GetTransform().Child(0);
    EXPECT_EQ(child->Owner().Name(), "PoolRoot");
    EXPECT_EQ(child->ChildCount(), 0u);
    EXPECT_EQ(pool.root, child);

    // The new manager shares the owner, so its object is counted beside the first one: 1 becomes 2
    // although false is passed.
    PoolMgr ignoringFlag(owner->GetTransform(), false, "Other");
    EXPECT_EQ(owner->GetTransform().ChildCount(), 2u);  // the object is made whatever createRoot says
}

}  // namespace
}  // namespace Orvane
