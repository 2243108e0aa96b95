/*
 * Checks the escape door, which differs from a plain door in who may read it and in staying open.
 * Entering counts only once isEnable is set, and only for an escaper that is not knocked down at
 * that moment; a finished read then switches the read range off for good. Admission is decided on
 * entering, so the tests move roles between kIn and kOut with Reenter() to produce real entries.
 * Reading and leaving do not ask about admission again.
 */
#include "game/stage/objects/EscapeDoor.h"

#include "tests/game/stage/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvane::PlayStage::testing {
namespace {

// The door stands at kIn, and kOut is 10 units away, beyond its read range.
constexpr Vector3 kIn{0, 0, 0};
constexpr Vector3 kOut{0, 0, 10};

class EscapeDoorTest : public ObjectsFixture {
protected:
    EscapeDoorTest() {
        // Two separate sprites, compared by pointer, tell the tests which of the two states the
        // icon and the map sign show.
        lockingSp = std::make_shared<engine::Sprite>();
        unlockSp = std::make_shared<engine::Sprite>();
    }
    DoorParts<EscapeDoor> MakeEscapeDoor() {
        DoorParts<EscapeDoor> d = MakeDoor<EscapeDoor, ReadablePanel_EscapeDoor>(kIn, "EscapeDoor");
        Ref<engine::SceneObject> sign = engine::SceneObject::Create("MapSign");
        d.door->mapSign = sign->AddComponent<engine::SpriteRenderer>();
        Ref<ReadablePanel_EscapeDoor> panel = engine::RefCast<ReadablePanel_EscapeDoor>(d.door->panel);
        panel->lockingSp = lockingSp;
        panel->unlockSp = unlockSp;
        // Called by hand once sprites and map sign are in place; the tests expect the locking
        // sprite on the sign from the start.
        panel->OnInit();
        return d;
    }
    void Reenter(const Built& b) {
        // Each placement needs its own step. Without the one at kOut the physics would never see
        // the role outside, and no new entry would follow.
        Place(b, kOut);
        StepFrames(1);
        Place(b, kIn);
        StepFrames(1);
    }

    std::shared_ptr<engine::Sprite> lockingSp, unlockSp;
};

TEST_F(EscapeDoorTest, OnlyAnEscaperEnteringAfterTheDoorIsEnabledReadsItAndOpensItForGood) {
    DoorParts<EscapeDoor> d = MakeEscapeDoor();
    Built e = MakeRole(kIn);
    Built h = MakeRole(kOut, Lineup::Hunter);
    int opened = 0;
    // Adds 1 for a change to true and 0 for a change to false, so it counts openings.
    d.door->isOpen.On([&](const bool& nv, const bool&) { opened += nv; });
    StepFrames(1);
    EXPECT_EQ(d.door->isOpen.name, "EscapeDoor.isOpen");
    EXPECT_EQ(d.door->mapSign->sprite, lockingSp);
    EXPECT_FALSE(Lists(*e.role, *d.door)) << "not admitted before the doors unlock";
    d.door->isEnable.Value(true);
    StepFrames(1);
    EXPECT_FALSE(Lists(*e.role, *d.door)) << "one already inside must leave and come again";
    Reenter(e);
    Reenter(h);
    ASSERT_TRUE(Lists(*e.role, *d.door));
    EXPECT_FALSE(Lists(*h.role, *d.door)) << "hunters never read it";

    Stand(e);
    AdvanceSeconds(3.1);
    EXPECT_TRUE(d.door->isOpen.Value());
    EXPECT_FALSE(d.nmo->Enabled());
    EXPECT_FALSE(d.door->readCld->Enabled()) << "read no more";
    // Progress stays full here, while a plain door goes back to 0 to be read again.
    EXPECT_FLOAT_EQ(d.door->process, 1);
    EXPECT_FALSE(Lists(*e.role, *d.door));
    EXPECT_EQ(d.icon->sprite, unlockSp);
    EXPECT_EQ(d.door->mapSign->sprite, unlockSp);
    Reenter(e);  // back into the doorway, standing still again for as long as a read takes
    Walk(e);
    Stand(e);
    // 120 frames are 4 s, longer than the 3 s read, so a second read would have ended by now.
    StepFrames(120);
    EXPECT_TRUE(d.door->isOpen.Value()) << "open for good";
    EXPECT_EQ(opened, 1);
}

TEST_F(EscapeDoorTest, AKnockedEscaperIsNotAdmitted) {
    DoorParts<EscapeDoor> d = MakeEscapeDoor();
    d.door->isEnable.Value(true);
    Built e = MakeRole(kOut);
    // Knocked down before it enters, so the refusal happens at the entry itself.
    e.role->model->status.Value(Role::Status::Knocked);
    Place(e, kIn);
    StepFrames(1);
    EXPECT_FALSE(Lists(*e.role, *d.door));
}

TEST_F(EscapeDoorTest, AnEscaperKnockedDownInsideStillReadsTheDoorWhileItStaysThere) {
    DoorParts<EscapeDoor> d = MakeEscapeDoor();
    d.door->isEnable.Value(true);
    Built e = MakeRole(kOut);
    Reenter(e);
    ASSERT_TRUE(Lists(*e.role, *d.door));
    e.role->model->status.Value(Role::Status::Knocked);  // no longer admitted, but already in
    Stand(e);
    EXPECT_EQ(d.door->readingRole, e.role) << "the read does not ask who is admitted";
    AdvanceSeconds(3.1);
    EXPECT_TRUE(d.door->isOpen.Value());
}

// ==== mends ====

TEST_F(EscapeDoorTest, AnEscaperKnockedDownInsideIsLetOutWhenItIsDraggedAway) {
    DoorParts<EscapeDoor> d = MakeEscapeDoor();
    d.door->isEnable.Value(true);
    Built e = MakeRole(kOut);
    Reenter(e);
    ASSERT_TRUE(Lists(*e.role, *d.door));
    Stand(e);
    StepFrames(10);
    // The status changes before the move, so the role leaves while the admission rule would no
    // longer accept it. If leaving were filtered like entering, it would stay listed and go on
    // reading from afar.
    e.role->model->status.Value(Role::Status::BeDrag);
    Place(e, kOut);
    StepFrames(1);
    EXPECT_FALSE(Lists(*e.role, *d.door));
    EXPECT_TRUE(d.door->enterRoles.empty());
    EXPECT_EQ(d.door->updateTimer, -1) << "its read ended with it";
    EXPECT_FLOAT_EQ(d.door->process, 0);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
