// The templates of the level's readable objects load whole and wired: the range, the panel and its parts, the
// door's leaf on its hinge with the navigation obstacle, the anchors 1.25 m either side of the door plane.
#include "tests/game/stage/level/LevelFixture.h"
#include "game/stage/objects/EscapeDoor.h"
#include "game/stage/objects/KeyBox.h"
#include "game/stage/objects/LockDoor.h"
#include "game/stage/objects/ReadablePanel.h"
#include "framework/core/res/ResMgr.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace Orvane::PlayStage::testing {
namespace {

// Each test clones a template onto a bare floor instead of loading the level, so a failure here
// points at the template and not at its placement.
class ItemTemplateTest : public LevelFixture {
protected:
    void SetUp() override { Floor(); }
    // Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a
    // function that returns one. A failed load therefore comes back as null, and callers must
    // assert the result before using it.
    Ref<engine::SceneObject> Clone(const char* path) {
        Ref<engine::SceneObject> made = MgrBase::ResMgr::LoadInstan(path);
        EXPECT_TRUE(made) << path << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
        return made;
    }
};

void ExpectNear(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// A failed ASSERT leaves just this helper, and the calling test goes on, so callers must not take
// the panel as present afterwards.
void ExpectPanel(const ItemReadable& item) {
    ASSERT_TRUE(item.panel);
    EXPECT_TRUE(item.panel->sld);
    ASSERT_TRUE(item.panel->readRoot);
    EXPECT_FALSE(item.panel->readRoot->ActiveSelf()) << "the bar shows only while a read runs";
    EXPECT_FLOAT_EQ(item.time, 3);
}

TEST_F(ItemTemplateTest, TheKeyBoxIsASolidChestWithARangeOf1Point5AndItsMapMark) {
    Ref<engine::SceneObject> go = Clone("Prefab/Stage/Item/KeyBox");
    ASSERT_TRUE(go);
    // Runs a frame on the clone before its parts are read, so the log check at the end covers that
    // first frame as well as the load.
    StepFrames(1);
    Ref<KeyBox> box = go->GetComponent<KeyBox>();
    ASSERT_TRUE(box);
    ExpectPanel(*box);
    // The range is held as a general collider. The cast checks its shape too: a sphere for the key
    // box, where the doors have a box.
    Ref<engine::SphereCollider> range = RefCast<engine::SphereCollider>(box->readCld);
    ASSERT_TRUE(range);
    EXPECT_TRUE(range->isTrigger);
    EXPECT_FLOAT_EQ(range->radius, 1.5f);
    EXPECT_FLOAT_EQ(range->center.y, 0.85f);
    ASSERT_TRUE(box->mapSign);
    // Layer 9 is the one the level's map camera draws, its mask being 1 << 9, so a mark on another
    // layer would be missing from the map.
    EXPECT_EQ(box->mapSign->Layer(), 9);
    Ref<engine::Transform> chest = go->GetTransform().Find("Chest");
    ASSERT_TRUE(chest);
    Ref<engine::BoxCollider> solid = chest->Owner().GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(solid);
    EXPECT_FALSE(solid->isTrigger);
    const engine::Vector3 size = solid->Bounds().size();
    EXPECT_NEAR(size.x, 0.8f, 1e-4f);
    EXPECT_NEAR(size.y, 1.0f, 1e-4f);
    EXPECT_NEAR(size.z, 0.8f, 1e-4f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
}

// Both doors are read through their shared SealDoor base, so one set of checks holds for the two
// templates and only the swing direction and the map mark differ.
TEST_F(ItemTemplateTest, BothDoorsHangTheirLeafOnTheHingeWithTheObstacleAndTheAnchors) {
    for (const char* path : {"Prefab/Stage/Item/EscapeDoor", "Prefab/Stage/Item/LockDoor"}) {
        SCOPED_TRACE(path);
        Ref<engine::SceneObject> go = Clone(path);
        ASSERT_TRUE(go);
        StepFrames(1);
        Ref<SealDoor> door = go->GetComponent<SealDoor>();
        ASSERT_TRUE(door);
        const bool escape = static_cast<bool>(RefCast<EscapeDoor>(door));
        // Exactly one of the two casts must succeed, which fails a template that carries a plain
        // SealDoor or some other kind.
        EXPECT_NE(escape, static_cast<bool>(RefCast<LockDoor>(door)));
        ExpectPanel(*door);
        EXPECT_EQ(door->isReversal, !escape);
        ASSERT_TRUE(door->axis);
        EXPECT_EQ(door->axis->Owner().Name(), "Hinge");
        // Half the leaf's width of 2, which puts the hinge at the edge of a leaf centred on the
        // door.
        ExpectNear(door->axis->LocalPosition(), {-1, 0, 0});
        ASSERT_TRUE(door->doorCld);
        EXPECT_FALSE(door->doorCld->isTrigger);
        // The collider hangs directly under the hinge, so turning the hinge carries the solid leaf
        // with it.
        EXPECT_EQ(door->doorCld->GetTransform().Parent(), door->axis);
        // These are world extents, so they also show the leaf shut along x: a leaf swung by 90
        // degrees would measure 0.2 by 2.
        const engine::Vector3 leaf = door->doorCld->Bounds().size();
        EXPECT_NEAR(leaf.x, 2.0f, 1e-4f);
        EXPECT_NEAR(leaf.y, 1.8f, 1e-4f);
        EXPECT_NEAR(leaf.z, 0.2f, 1e-4f);
        ASSERT_TRUE(door->nmo);
        EXPECT_TRUE(door->nmo->Enabled()) << "on at load";
        // As wide and high as the leaf but 0.8 deep against its 0.2, so the navigation obstacle
        // reaches beyond the leaf on the z axis.
        ExpectNear(door->nmo->size, {2.0f, 1.8f, 0.8f});
        Ref<engine::BoxCollider> range = RefCast<engine::BoxCollider>(door->readCld);
        ASSERT_TRUE(range);
        EXPECT_TRUE(range->isTrigger);
        // Half of 3.4 is 1.7, so a range centred on the door takes in the anchors at 1.25 on both
        // sides.
        ExpectNear(range->size, {3.0f, 2, 3.4f});
        ASSERT_TRUE(door->outdoorAnchor && door->indoorAnchor);
        ExpectNear(door->outdoorAnchor->LocalPosition(), {0, 0, -1.25f});
        ExpectNear(door->indoorAnchor->LocalPosition(), {0, 0, 1.25f});
        if (Ref<EscapeDoor> e = RefCast<EscapeDoor>(door)) {
            ASSERT_TRUE(e->mapSign);
            EXPECT_EQ(e->mapSign->Owner().Layer(), 9);
        }
        // The log is not cleared between passes, so on the second door this count still includes
        // whatever the first one logged.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u)
            << ::testing::PrintToString(log.Texts(engine::LogLevel::Warning));
    }
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
