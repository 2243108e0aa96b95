/*
 * Moves hunters and escapers in and out of a door and checks who may read it, when it opens and
 * when it breaks or mends. An intact door opens for a hunter and is read by escapers; a full read
 * breaks it open. A broken door is read by a hunter, and a full read mends it. Place followed by a
 * frame makes the door notice a role, and Stand then starts the read.
 */
#include "game/stage/objects/LockDoor.h"

#include "tests/game/stage/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvane::PlayStage::testing {
namespace {

constexpr Vector3 kIn{0, 0, 0};
constexpr Vector3 kOut{0, 0, 10};

class LockDoorTest : public ObjectsFixture {
protected:
    LockDoorTest() {
        // Two separate sprites, so comparing pointers tells which of them the icon shows.
        lockingSp = std::make_shared<engine::Sprite>();
        brokenSp = std::make_shared<engine::Sprite>();
    }
    DoorParts<LockDoor> MakeLockDoor() {
        DoorParts<LockDoor> d = MakeDoor<LockDoor, ReadablePanel_LockDoor>(kIn, "LockDoor");
        Ref<ReadablePanel_LockDoor> panel = engine::RefCast<ReadablePanel_LockDoor>(d.door->panel);
        panel->lockingSp = lockingSp;
        panel->brokenSp = brokenSp;
        // Run again by hand once both sprites are set, so that the icon starts with lockingSp.
        panel->OnInit();
        return d;
    }
    // Reads the door to its end (3 s and a frame or two).
    void ReadThrough(const Built& b) {
        Stand(b);
        AdvanceSeconds(3.1);
    }

    std::shared_ptr<engine::Sprite> lockingSp, brokenSp;
};

TEST_F(LockDoorTest, AnIntactDoorOpensForAHunterWalkingInAndShutsBehindIt) {
    DoorParts<LockDoor> d = MakeLockDoor();
    Built h = MakeRole(kOut, Lineup::Hunter);
    StepFrames(1);
    EXPECT_EQ(d.door->isOpen.name, "LockDoor.isOpen");
    EXPECT_EQ(d.icon->sprite, lockingSp);
    Place(h, kIn);
    StepFrames(1);
    EXPECT_TRUE(d.door->isOpen.Value());
    EXPECT_FALSE(d.nmo->Enabled());
    EXPECT_FALSE(Lists(*h.role, *d.door)) << "a hunter does not read an intact door";
    Stand(h);
    EXPECT_EQ(d.door->updateTimer, -1);
    Place(h, kOut);
    StepFrames(1);
    EXPECT_FALSE(d.door->isOpen.Value());
    EXPECT_TRUE(d.nmo->Enabled());
}

TEST_F(LockDoorTest, AnEscaperBreaksTheDoorOpenAndAHunterInTheBrokenDoorMendsIt) {
    DoorParts<LockDoor> d = MakeLockDoor();
    Built e = MakeRole(kIn);
    Built h = MakeRole(kOut, Lineup::Hunter);
    StepFrames(1);
    ASSERT_TRUE(Lists(*e.role, *d.door));
    ReadThrough(e);
    EXPECT_TRUE(d.door->isBroken.Value());
    EXPECT_TRUE(d.door->isOpen.Value()) << "broken open";
    EXPECT_EQ(d.icon->sprite, brokenSp);
    EXPECT_FALSE(Lists(*e.role, *d.door)) << "every role in range is let out";
    // The bar goes back to empty after the break, so the hunter's mend below takes a full read of
    // its own.
    EXPECT_FLOAT_EQ(d.door->process, 0);

    Place(h, kIn);
    StepFrames(1);
    EXPECT_TRUE(Lists(*h.role, *d.door)) << "a broken door admits the hunter";
    ReadThrough(h);
    EXPECT_FALSE(d.door->isBroken.Value()) << "mended";
    EXPECT_EQ(d.icon->sprite, lockingSp);
    // Mending does not move the leaf; the door shuts only when the hunter leaves.
    EXPECT_TRUE(d.door->isOpen.Value()) << "the leaf stays while the hunter stands in it";
    EXPECT_FALSE(Lists(*h.role, *d.door));
    Place(h, kOut);
    StepFrames(1);
    EXPECT_FALSE(d.door->isOpen.Value()) << "it shuts as the hunter walks out";
}

TEST_F(LockDoorTest, AKnockedEscaperMayReadAnIntactDoorButNotEnterABrokenOne) {
    DoorParts<LockDoor> d = MakeLockDoor();
    Built e = MakeRole(kOut);
    e.role->model->status.Value(Role::Status::Knocked);
    Place(e, kIn);
    StepFrames(1);
    EXPECT_TRUE(Lists(*e.role, *d.door));
    Place(e, kOut);
    StepFrames(1);
    // The door is broken while the escaper is outside, so its next entry is judged against the
    // broken state.
    d.door->isBroken.Value(true);
    Place(e, kIn);
    StepFrames(1);
    EXPECT_FALSE(Lists(*e.role, *d.door));
}

// ==== mends ====

TEST_F(LockDoorTest, AHunterInADoorMendedMeanwhileIsLetOutWhenItLeaves) {
    DoorParts<LockDoor> d = MakeLockDoor();
    Built h = MakeRole(kOut, Lineup::Hunter);
    d.door->isBroken.Value(true);
    // The leaf is opened separately here, because the door was broken by setting the flag and not
    // by a read.
    d.door->DoorAnime(true);
    Place(h, kIn);
    StepFrames(1);
    ASSERT_TRUE(Lists(*h.role, *d.door));
    // The hunter was listed under the broken door, and an intact one would not admit it. Leaving
    // must still take it off the list, whatever the door's state is by then.
    d.door->isBroken.Value(false);
    Place(h, kOut);
    StepFrames(1);
    EXPECT_FALSE(Lists(*h.role, *d.door));
    EXPECT_TRUE(d.door->enterRoles.empty());
    EXPECT_FALSE(d.door->isOpen.Value()) << "the intact door still shuts behind it";
}

TEST_F(LockDoorTest, ADeadReaderNeverBreaksTheDoor) {
    DoorParts<LockDoor> d = MakeLockDoor();
    Built e = MakeRole(kIn);
    StepFrames(1);
    Stand(e);
    AdvanceSeconds(2);
    e.role->model->status.Value(Role::Status::Dead);
    // 2 + 2 s are past the 3 s read, so the door would have broken by now had the dead role still
    // counted.
    AdvanceSeconds(2);
    EXPECT_FALSE(d.door->isBroken.Value());
    EXPECT_FALSE(d.door->isOpen.Value());
    EXPECT_EQ(d.door->updateTimer, -1);
    EXPECT_FALSE(d.door->StartRead(*e.role));
    // Even a finish reached on the frame the reader died breaks nothing.
    Built f = MakeRole({0.8f, 0, 0});
    StepFrames(1);
    Stand(f);
    // The bar is filled and OnReadFinish called by hand, with no frame between, so the finish
    // itself has to see that its only reader is dead.
    f.role->model->isDead.Value(true);
    d.door->process = 1;
    d.door->OnReadFinish();
    EXPECT_FALSE(d.door->isBroken.Value());
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
